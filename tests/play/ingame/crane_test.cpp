/*
 * Turns the steps of a player at the crane into helpers for the tests. `Open` signs in and brings
 * the screen to rest, `StartPlay` pays, `AimAtNearestDoll` steers, and `DropAndWaitFor` ends the
 * round, so they are called in that order. Input goes through scripted taps and holds or is posted
 * to the engine frame by frame, while the claw and the dolls are read from the live scene. The
 * report counts come from the requests that the sandbox has recorded.
 */
#include "play/ingame/crane_test.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "drive/targets.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "frame/ui_manager.h"
#include "play/crane/claw_crane.h"
#include "support/shots.h"

namespace morvelle {
namespace {

/// The pit's corner where the chute lies, relative to the crane's origin: dolls there cannot be reached.
constexpr float kChuteEndX = 3.5f, kChuteEndZ = -3.5f;
// The reach check subtracts this from a doll's world x before comparing it with the chute's edge.
constexpr float kCraneOriginX = 1000;

// The signed distance from `from` to `to` along the level direction of the axis. With an axis
// pointing along +x, going from x = 1000 to x = 998 gives -2, which the caller reads as two units
// the other way. The two ends of the axis must differ in x or z, as a zero vector cannot be
// normalized.
float Along(Vec3 from, Vec3 to, Vec3 axisFrom, Vec3 axisTo) {
    Vec3 axis = axisTo - axisFrom;
    axis.y = 0;
    return glm::dot(to - from, glm::normalize(axis));
}

}  // namespace

UI_InGame& CraneTest::Open(int machineId, bool overTheLobby) {
    SignIn();
    if (overTheLobby) {
        EXPECT_NE(UIManager::Instance()->OpenView("UI/UI_Home"), nullptr);
        Run("until 首页");
    }
    auto* view =
        UIManager::Instance()->OpenView<UI_InGame>(UI_InGame::VIEW_PATH, Tuple::Create(Machine(machineId)));
    EXPECT_NE(view, nullptr);
    // The label reads "开始游戏" again once the dolls are in place and the loading cover fades.
    Run("until 请稍候..");
    Run("until 开始游戏");
    Wait(0.5);
    Run("tap ok");
    return *view;
}

void CraneTest::StartPlay() {
    Run("tap startGame");
    Run("until Go");
}

// Posts raw events rather than scripted taps, because the two gestures must overlap to the frame.
// With 0, finger and key go down and up together; with 1, the key goes down as the finger lifts
// and is let go a frame later.
void CraneTest::TapStartThenBack(int framesBetween) {
    constexpr double kFrame = 1 / 60.0;
    UI_InGame& screen = *UIManager::Instance()->GetView<UI_InGame>();
    const Vec2 point = drive::TouchPoint(screen.startGame->rect());
    auto& input = engine::Use<engine::Input>();
    // The back key acts when it is released.
    input.Post(engine::Input::PointerDown{point});
    if (framesBetween == 0) input.Post(engine::Input::KeyDown{engine::Key::Back});
    Wait(kFrame);
    input.Post(engine::Input::PointerUp{point});
    input.Post(framesBetween == 0 ? engine::Input::Posted{engine::Input::KeyUp{engine::Key::Back}}
                                  : engine::Input::Posted{engine::Input::KeyDown{engine::Key::Back}});
    for (int frame = 1; frame < framesBetween; ++frame) Wait(kFrame);
    Wait(kFrame);
    if (framesBetween > 0) {
        input.Post(engine::Input::KeyUp{engine::Key::Back});
        Wait(kFrame);
    }
}

void CraneTest::AimAtNearestDoll(UI_InGame& screen) {
    const ClawCrane& crane = *screen.clawCrane;
    const Vec3 claw = crane.crane->Position();
    Vec3 target = claw;
    float nearest = std::numeric_limits<float>::max();
    for (Node* set : screen.craneMachineFloor->Children()) {
        for (Node* doll : set->Children()) {
            const Vec3 at = doll->Position();
            // Skips the dolls in the chute's corner. At x = 1002, z = -1 the offset is 2 < 3.5 and
            // -1 > -3.5, so the doll is passed over; at x = 1004 it would count.
            if (at.x - kCraneOriginX < kChuteEndX && at.z > kChuteEndZ) continue;
            // Height is left out, since the trolley moves on a level plane and a doll deep in the
            // heap is as easy to steer over as one on top.
            const float distance = glm::length(Vec3(at.x - claw.x, 0, at.z - claw.z));
            if (distance < nearest) nearest = distance, target = at;
        }
    }
    ASSERT_LT(nearest, std::numeric_limits<float>::max()) << "no doll in reach";
    // The pad moves the trolley at a steady speed, so the distance gives how long to hold each arrow.
    const float right = Along(claw, target, crane.leftBound->Position(), crane.rightBound->Position());
    const float front = Along(claw, target, crane.backBound->Position(), crane.frontBound->Position());
    // Offsets up to 0.05 are not worth a touch. Beyond that, an offset of 1.5 at a speed of 3
    // would hold the arrow for 0.500 s.
    if (std::abs(right) > 0.05f)
        Run(fmt::format("hold {} {:.3f}", right > 0 ? "Right" : "Left", std::abs(right) / crane.moveSpeed));
    if (std::abs(front) > 0.05f)
        Run(fmt::format("hold {} {:.3f}", front > 0 ? "Down" : "Up", std::abs(front) / crane.moveSpeed));
}

void CraneTest::DropAndWaitFor(const std::string& title, const std::string& shots) {
    Run("hold Go 0.2");
    if (!shots.empty()) {
        Wait(0.4);
        ShotFromEachCamera(shots + "_dropping");
        const ClawCrane& crane = *UIManager::Instance()->GetView<UI_InGame>()->clawCrane;
        // Waits up to 600 frames, 10 s, for the claw to be on its way to the basket without having
        // arrived. Running out of frames is no failure here, since the wait for the title below
        // decides.
        for (int frame = 0; frame < 600 && !(crane.droppingTheAward && !crane.arrivedTheBasket[0]); ++frame)
            Wait(1 / 60.0);
        Wait(0.2);
        ShotFromEachCamera(shots + "_lifting");
    }
    Run("until " + title);
}

void CraneTest::ShotFromEachCamera(const std::string& name) {
    UI_InGame& screen = *UIManager::Instance()->GetView<UI_InGame>();
    const std::string size = fmt::format("_{}", static_cast<int>(engine::Engine::Get().screenSize.y));
    constexpr double kTurn = 0.5;  // The side view is a quarter turn away.
    // The views are switched as their buttons do, which the result panel covers.
    SaveShotIfAsked(name + "_front" + size);
    screen.ChangeViewTB();
    Wait(1 / 30.0);
    SaveShotIfAsked(name + "_top" + size);
    screen.ChangeViewTB();
    screen.ChangeViewLR();
    Wait(kTurn);
    SaveShotIfAsked(name + "_side" + size);
    screen.ChangeViewLR();
    Wait(kTurn);
}

int CraneTest::Reports() const {
    return static_cast<int>(sandbox.Requests("docatch").size());
}

// Searches the decoded body as text, so it relies on the client writing its JSON without a space
// after the colon.
int CraneTest::ReportsWithStatus(int status) const {
    int count = 0;
    for (const auto& report : sandbox.Requests("docatch"))
        count += report.body.find(fmt::format("\"status\":{}", status)) != std::string::npos;
    return count;
}

}  // namespace morvelle
