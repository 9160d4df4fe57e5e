/*
 * Casts a ray down from just below the claw after each frame's updates and sets the node at the
 * hit, raised by `lift`; without a hit it stays put.
 */
#include "play/crane/claw_shadow.h"

#include "engine/core/describe.h"
#include "engine/physics/physics.h"
#include "play/crane/crane_helpers.h"

namespace morvelle {
namespace {

constexpr float kReach = 12;

}  // namespace

DESCRIBE(ClawShadow, FIELDS(claw, below, lift))

void ClawShadow::OnLateUpdate() {
    if (!claw) return;
    const Vec3 from = claw->Position() - Vec3(0, below, 0);
    const Vec3 down{0, -1, 0};
    const RayHit hit = Physics().Raycast(from, down, kReach, LayerMask(0) | LayerMask(kDollLayer));
    if (hit) node().SetPosition(from + down * (hit.distance - lift));
}

}  // namespace morvelle
