// Whole rounds played by touch: the claw is steered over a doll and dropped, and physics decides.
#include <gtest/gtest.h>

#include "engine/core/message_bus.h"
#include "engine/ui/text.h"
#include "play/ingame/crane_test.h"
#include "server/records/play.h"
#include "support/shots.h"

namespace morvelle {
namespace {

class CraneRoundsTest : public CraneTest {
protected:
    CraneRoundsTest() {
        engine::Messages().Listen("CatchSuccess", Callback<const Message&>::Unowned([this] { ++catches; }));
    }

    int catches = 0;
};

TEST_F(CraneRoundsTest, AWonRoundIsReportedOnceAndEveryWinOfTheVisitIsCounted) {
    sandbox.ForceVerdict(true);
    UI_InGame& screen = Open(1);
    EXPECT_EQ(screen.catchedNum->text, "0");

    StartPlay();
    AimAtNearestDoll(screen);
    DropAndWaitFor("恭喜你！抓取成功！");
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(ReportsWithStatus(CatchStatusCaught), 1);
    EXPECT_EQ(catches, 1);
    EXPECT_EQ(screen.catchedNum->text, "1");

    Wait(0.6);  // The panel has popped in.
    Run("tap btnContinue");
    Run("until Go");
    AimAtNearestDoll(screen);
    DropAndWaitFor("恭喜你！抓取成功！");
    EXPECT_EQ(ReportsWithStatus(CatchStatusCaught), 2);
    EXPECT_EQ(catches, 2);
    EXPECT_EQ(screen.catchedNum->text, "2");
    EXPECT_EQ(sandbox.BalancesOf(player.userId).gold, 1000 - 2 * 20);
}

TEST_F(CraneRoundsTest, ALostRoundIsReportedAsMissedAndStoresNothing) {
    sandbox.ForceVerdict(false);
    UI_InGame& screen = Open(1);
    StartPlay();
    AimAtNearestDoll(screen);
    DropAndWaitFor("啊，啊，啊，做不到啊！");
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(ReportsWithStatus(CatchStatusMissed), 1);
    EXPECT_EQ(catches, 0);
    EXPECT_EQ(screen.catchedNum->text, "0");
}

TEST_F(CraneRoundsTest, TheCountdownOfAFreshPlayReadsThirty) {
    UI_InGame& screen = Open(1);
    StartPlay();
    EXPECT_EQ(screen.txtCountDown->text, "(30)");
}

}  // namespace
}  // namespace morvelle
