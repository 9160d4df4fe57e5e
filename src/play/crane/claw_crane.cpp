/*
 * Works the claw's fingers and times the end of a round. StartControl takes the verdict and clears
 * what the last round left; the fingers then move by giving every hinge one of three spring
 * presets. Timed routines close the claw, open it over the chute and post the result. A refused
 * round may fail through a loosened grip or through a claw that opens early.
 */
#include "play/crane/claw_crane.h"

#include <set>

#include "engine/core/describe.h"
#include "engine/core/message_bus.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "frame/game_manager.h"
#include "play/crane/crane_helpers.h"

namespace morvelle {

DESCRIBE(ClawCrane,
         FIELDS(clawsPM, clawColliders, hooks, maxHeight, minHeight, bridge, crane, clawJoint, clawLine,
                lineBegin, lineEnd, moveSpeed, clawSpeed, leftBound, rightBound, frontBound, backBound,
                boardFrame, board, mechineFloor, floorMaterials, ac_catching, gameCameraTopViewAnchor,
                centerPointOfClaws),
         ACTIONS(CatchingCheck))

namespace {

// Stiffness and damping per radian, target in degrees.
constexpr Spring kOpen{3000, 100, -20};
// Differs from kOpen only in its target, so the joints swing the fingers 46 degrees, from -20 to
// 26.
constexpr Spring kClosed{3000, 100, 26};
// Still aims at the closed side, but with 20 in place of 3000 for stiffness, so a doll's weight
// can push the fingers apart.
constexpr Spring kLoose{20, 60, 20};

constexpr float kTopRayLength = 5.8f;
constexpr Vec3 kTwoDollBoxHalfExtents{1};

}  // namespace

void ClawCrane::OnCreate() {
    droppingTheAward = uploadHook = catching = success = false;
}

void ClawCrane::StartControl(bool canCatchNow, bool checkMoreThanOneNow) {
    // A round begun right after the last result must not inherit its close request, nor lose its own flags
    // to the reset that would have come later.
    if (std::exchange(resetPending_, false)) ResetStatus();
    canControl = canMove = true;
    actionId = kNoAction;
    // These flags are set after the possible reset above, which clears `success` as well.
    success = false;
    canCatch = canCatchNow;
    checkMoreThanOne = checkMoreThanOneNow;
    SetClawCollidersActive(true);
    SetClawFriction(1);
}

// Also undoes what a failed grip changed: the colliders come back on and the friction returns to
// 1. The springs keep their last preset until the claw is next opened or closed.
void ClawCrane::ResetStatus() {
    droppingTheAward = uploadHook = catching = success = wantToCloseClaw = false;
    SetClawCollidersActive(true);
    SetClawFriction(1);
}

void ClawCrane::SetClawCollidersActive(bool active) {
    for (const auto& collider : clawColliders) {
        if (collider) collider->SetActive(active);
    }
}

void ClawCrane::SetBoard(const TexturePtr& texture) {
    if (!boardFrame || !board) return;
    boardFrame->SetActive(true);
    if (board->material) board->material->texture = texture;
}

void ClawCrane::SetBottomImage(const TexturePtr& texture, int index) {
    // Tests the range before the element is read: with three materials, 0 to 2 pass, while -1 and
    // 3 change nothing.
    if (index < 0 || index >= static_cast<int>(floorMaterials.size()) || !floorMaterials[index]) return;
    floorMaterials[index]->texture = texture;
    if (mechineFloor) mechineFloor->material = floorMaterials[index];
}

void ClawCrane::OpenClaw() {
    SetSpring(kOpen);
}

void ClawCrane::CloseClaw() {
    SetSpring(kClosed);
}

void ClawCrane::CatchingCheck() {
    // Only leaves a request and moves no finger itself; when the claw is no longer `catching`, the
    // call does nothing.
    if (catching) wantToCloseClaw = true;
}

Routine ClawCrane::CloseClaw(float waitTime) {
    co_await Seconds(0.8);
    CloseClaw();
    co_await Seconds(waitTime);
    droppingTheAward = true;
    co_await Seconds(0.1);
    // Only a refused round draws the number. With a floorLooseRate of 0.3, about three in ten of
    // them lose their grip here, 0.1 s after droppingTheAward was set.
    if (!canCatch && Random().Float(0, 1) <= GameManager::Instance()->floorLooseRate) {
        d2 = true;
        DoBadThing_T2();
    }
}

Routine ClawCrane::OpenClaw(float waitTime) {
    co_await Seconds(0.2);
    OpenClaw();
    co_await Seconds(0.05);
    OpenClaw();
    // Without colliders the fingers cannot hold or push the doll while they swing open.
    SetClawCollidersActive(false);
    co_await Seconds(waitTime);
    uploadHook = true;
    // Clears all three arrival marks, so that the next trip to the chute has to earn them again.
    arrivedTheBasket = {};
}

Routine ClawCrane::CheckResult(float waitTime) {
    co_await Seconds(waitTime);
    // Set before the message goes out, as a listener may begin the next round while it is being
    // sent. StartControl then takes the flag and resets at once, and the exchange below finds
    // false and leaves the new round alone.
    resetPending_ = true;
    Messages().Send("FinishCatchMessage", *this, success);
    co_await Seconds(0.5);
    if (std::exchange(resetPending_, false)) ResetStatus();
}

void ClawCrane::DoBadThing_T2() {
    SetClawFriction(0);
    SetSpring(kLoose);
}

void ClawCrane::DoBadThing_T1() {
    // Looks straight down and sees only the doll layer; with no doll within the ray's length the
    // claw stays as it is.
    if (!Physics().Raycast(lineBegin->Position(), {0, -1, 0}, kTopRayLength, LayerMask(kDollLayer))) return;
    SetClawCollidersActive(false);
    OpenClaw();
}

void ClawCrane::OpenClawIfMoreThanOne() {
    std::set<ObjectId> dolls;
    for (Collider* part : Physics().OverlapBox(centerPointOfClaws->Position(), kTwoDollBoxHalfExtents,
                                               LayerMask(kDollLayer))) {
        // One doll can have several colliders, so they are counted by their common parent's id:
        // parts of dolls 7, 7 and 9 make two. A part without such a parent is not counted.
        if (const auto* doll = part->node().GetInParents<IgnoreInnerCollisions>()) dolls.insert(doll->Id());
        // Two are enough to decide, so the remaining parts need no look.
        if (dolls.size() == 2) break;
    }
    if (dolls.size() < 2) return;
    SetClawCollidersActive(false);
    OpenClaw();
}

float ClawCrane::ClawHeight() const {
    return clawJoint->node().Position().y;
}

void ClawCrane::SetSpring(const Spring& preset) {
    for (const auto& hook : hooks) {
        if (hook) hook->spring = preset;
    }
}

void ClawCrane::SetClawFriction(float friction) {
    // Changes the material itself, so the new friction holds for every collider that shares it.
    if (clawsPM) clawsPM->friction = friction;
}

}  // namespace morvelle
