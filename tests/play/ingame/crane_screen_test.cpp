/*
 * Opens the crane screen on its own fixture and drives it by scripted touches. One test follows a
 * paid round from the tips to the result panel and back to the start button; the other opens and
 * closes the crane and the store in turn and checks that the number of live engine objects
 * settles.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/live_objects.h"
#include "frame/game_manager.h"
#include "frame/ui_manager.h"
#include "play/ingame/ui_in_game.h"
#include "server/doll_service_manager.h"
#include "support/app_test.h"
#include "support/shots.h"

namespace morvelle {
namespace {

class CraneScreenTest : public AppTest {
protected:
    /// Opens the crane screen of a machine from the sandbox's list, as the lobby does.
    UI_InGame& Open(int machineId) {
        SignIn();
        auto* view = UIManager::Instance()->OpenView<UI_InGame>(UI_InGame::VIEW_PATH,
                                                                Tuple::Create(Machine(machineId)));
        EXPECT_NE(view, nullptr);
        if (!view) {
            // When the screen fails to open, the app's log and the asset requests made so far go
            // into the test's output, as they tell how far the loading got.
            for (const auto& line : log.lines) ADD_FAILURE() << line;
            for (const auto& r : sandbox.Requests("upload/")) ADD_FAILURE() << r.path;
        }
        return *view;
    }
};

TEST_F(CraneScreenTest, APaidRoundIsPlayedByTouchAndEndsOnTheResultPanel) {
    UI_InGame& screen = Open(1);
    Run("until 请稍候..");
    Run("until 开始游戏");
    Wait(0.5);
    SaveShotIfAsked("crane_tips");
    Run("tap ok");
    SaveShotIfAsked("crane_idle");
    Run("tap startGame");
    Run("until Go");
    SaveShotIfAsked("crane_playing");
    EXPECT_TRUE(screen.inGaming);
    // The 20 coins are gone once the pad shows, before the claw has been dropped.
    EXPECT_EQ(sandbox.BalancesOf(player.userId).gold, 1000 - 20);
    Run("hold Right 1.2");
    Run("hold Down 1.5");
    Run("hold Go 0.2");
    Run("until 休息一下");
    SaveShotIfAsked("crane_result");
    EXPECT_FALSE(screen.inGaming);
    Run("tap btnQuit");
    Run("until 开始游戏");
}

TEST_F(CraneScreenTest, OpeningAndClosingItAndTheStoreLeavesNothingBehind) {
    // The first visit fills what is kept on purpose: the machine's dolls, pictures and templates.
    Open(1);
    Run("until 开始游戏");
    UIManager::Instance()->ActiveView()->Close(false);
    const DollItem machine = Machine(1);
    // Even numbers open the crane screen and odd ones the store. The waits let the opening and the
    // closing finish, so that objects on their way out are not counted.
    const auto openAndClose = [&](int opening) {
        UIManager& views = *UIManager::Instance();
        UIViewBase* view = opening % 2
                               ? views.OpenView("UI/UI_Charge")
                               : views.OpenView<UI_InGame>(UI_InGame::VIEW_PATH, Tuple::Create(machine));
        ASSERT_NE(view, nullptr);
        Wait(1);
        view->Close(false);
        Wait(0.5);
    };
    // One visit to each screen before counting, so that whatever a first opening keeps is already
    // part of the baseline.
    for (int opening = 0; opening < 2; ++opening) openAndClose(opening);
    const std::size_t settled = engine::LiveObjectCount();
    // Three more visits to each; a single object left behind per visit would raise the count by at
    // least three.
    for (int opening = 0; opening < 6; ++opening) openAndClose(opening);
    EXPECT_EQ(engine::LiveObjectCount(), settled);
}

}  // namespace
}  // namespace morvelle
