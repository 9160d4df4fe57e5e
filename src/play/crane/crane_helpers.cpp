#include "play/crane/crane_helpers.h"

#include "engine/core/describe.h"
#include "play/crane/claw_crane.h"

namespace morvelle {

DESCRIBE(ClawCraneResultChecker, FIELDS(clawCrane))
DESCRIBE(Floor)
DESCRIBE(IgnoreInnerCollisions)
DESCRIBE(RopeLine, FIELDS(points, line))

void ClawCraneResultChecker::OnCreate() {
    for (Collider* trigger : node().GetAllInChildren<Collider>()) {
        trigger->onEnter.Listen({this, [this] {
                                     if (clawCrane) clawCrane->success = true;
                                 }});
    }
}

void Floor::OnCreate() {
    for (Collider* ground : node().GetAllInChildren<Collider>())
        ground->onEnter.Listen({this, &Floor::Remove});
}

void Floor::Remove(Collider& other) {
    Node* doll = &other.node();
    if (doll->layer != kDollLayer) return;
    while (doll->Parent() && doll->Parent()->layer == kDollLayer) doll = doll->Parent();
    doll->Destroy();
}

void RopeLine::OnLateUpdate() {
    // The crane moves the ends in its physics steps, of which a frame may run none or several.
    if (line && line->points != points) line->points = points;
}

void IgnoreInnerCollisions::OnCreate() {
    // Colliders of one family pass through one another, and the doll's root names the family.
    for (Collider* part : node().GetAllInChildren<Collider>()) part->family = &node();
}

}  // namespace morvelle
