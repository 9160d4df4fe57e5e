// The crane's physics step: one pass of the blocks below, in this order, in every fixed step.
#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "frame/game_manager.h"
#include "play/crane/claw_crane.h"
#include "play/crane/crane_helpers.h"

namespace morvelle {
namespace {

/// The return to the chute is brisker than the player's steering.
constexpr float kReturnSpeedUp = 1.2f;
constexpr float kHaulInSpeedUp = 1.5f;
/// A refused lift loosens its grip somewhere in this band below the top.
constexpr float kLeastLooseningDepth = 1.2f, kMostLooseningDepth = 3.2f;

}  // namespace

// LowerOrClose takes canControl away when the claw starts to close, so what must go on after that,
// the award's carriage and the result check, stands above the canControl test.
void ClawCrane::OnFixedUpdate() {
    const float dt = Clock::kFixedDelta;
    if (droppingTheAward) CarryTheAward(dt);
    // The flag is cleared as soon as it is seen, so CheckResult starts once for each time it is
    // set.
    if (uploadHook) {
        StopGameSound();
        ClearLine();
        uploadHook = false;
        StartRoutine(CheckResult(1));
    }
    if (!canControl) return;
    if (canMove) Steer(dt);
    // `catching` latches the press: the check is scheduled once however long kGo is held, and the
    // descent goes on after the key is let go.
    if (!catching && actionId == kGo) {
        catching = true;
        Invoke("CatchingCheck", 2);
    }
    LowerOrClose(dt);
}

// Goes in stages told by arrivedTheBasket: [0] is set at the top, [1] and [2] when Return passes
// the left and back bounds. Once all three are set, droppingTheAward goes false, so OpenClaw is
// started only once.
void ClawCrane::CarryTheAward(float dt) {
    if (arrivedTheBasket[0]) {
        Return(dt);
    } else if (ClawHeight() <= maxHeight) {
        Lift(dt);
    } else {
        ArriveAtTheTop();
    }
    if (arrivedTheBasket[0] && arrivedTheBasket[1] && arrivedTheBasket[2]) {
        StartRoutine(OpenClaw(0.5f));
        droppingTheAward = false;
    }
}

void ClawCrane::Return(float dt) {
    Vec2 direction{0};
    if (crane->Position().x >= leftBound->Position().x) {
        direction.x = 1;
    } else {
        arrivedTheBasket[1] = true;
    }
    if (bridge->Position().z <= backBound->Position().z) {
        direction.y = 1;
    } else {
        arrivedTheBasket[2] = true;
    }
    // Beyond this test at least one axis still has way to go, so normalize never gets a zero
    // vector. With both to go, each moves at about 0.85 of moveSpeed (1.2 * 0.707); with one, at
    // 1.2.
    if (arrivedTheBasket[1] && arrivedTheBasket[2]) return;
    const Vec2 step = glm::normalize(direction) * moveSpeed * kReturnSpeedUp * dt;
    crane->Translate({step.x, 0, 0});
    bridge->Translate({0, step.y, 0});
}

void ClawCrane::Lift(float dt) {
    // The depth is drawn anew in each step until the grip loosens: impossible up to maxHeight -
    // 3.2, certain above maxHeight - 1.2, and likelier with height in between. d2 then keeps it
    // from happening again until ArriveAtTheTop clears it.
    if (!canCatch && !d2) {
        const float depth = Random().Float(kLeastLooseningDepth, kMostLooseningDepth);
        if (ClawHeight() > maxHeight - depth) {
            d2 = true;
            DoBadThing_T2();
        }
    }
    DrawLine();
    PayOutRope(-kHaulInSpeedUp * clawSpeed * dt);
}

void ClawCrane::ArriveAtTheTop() {
    d2 = false;
    if (!canCatch) DoBadThing_T1();
    if (checkMoreThanOne) OpenClawIfMoreThanOne();
    StopGameSound();
    ClearLine();
    arrivedTheBasket[0] = true;
}

void ClawCrane::Steer(float dt) {
    const float step = moveSpeed * dt;
    if (actionId == kLeft && crane->Position().x > leftBound->Position().x) crane->Translate({step, 0, 0});
    if (actionId == kRight && crane->Position().x < rightBound->Position().x) crane->Translate({-step, 0, 0});
    if (actionId == kBack && bridge->Position().z < backBound->Position().z) bridge->Translate({0, step, 0});
    if (actionId == kFront && bridge->Position().z > frontBound->Position().z)
        bridge->Translate({0, -step, 0});
}

void ClawCrane::LowerOrClose(float dt) {
    if (ClawHeight() <= minHeight || wantToCloseClaw) {
        StopGameSound();
        CancelInvoke("CatchingCheck");
        catching = canControl = false;
        StartRoutine(CloseClaw(0.5f));
    } else if (catching) {
        canMove = false;
        const auto& sound = GameManager::Instance()->audioGame;
        // This branch runs in every step of the descent; without the test the clip would start
        // over each time.
        if (sound && !sound->IsPlaying()) {
            sound->loop = true;
            sound->clip = ac_catching;
            sound->Play();
        }
        DrawLine();
        PayOutRope(clawSpeed * dt);
    }
}

void ClawCrane::DrawLine() {
    if (clawLine) clawLine->points = {lineBegin->Position(), lineEnd->Position()};
}

void ClawCrane::ClearLine() {
    if (clawLine) clawLine->points.clear();
}

void ClawCrane::PayOutRope(float change) {
    // The engine takes the new length over at the next step.
    clawJoint->length += change;
}

void ClawCrane::StopGameSound() {
    const auto& sound = GameManager::Instance()->audioGame;
    if (!sound) return;
    sound->Stop();
    sound->clip = nullptr;
    sound->loop = false;
}

}  // namespace morvelle
