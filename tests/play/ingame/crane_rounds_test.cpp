// Whole rounds played by touch: the claw is steered over a doll and dropped, and physics decides.
#include <gtest/gtest.h>

#include "engine/core/message_bus.h"
#include "engine/ui/text.h"
#include "play/ingame/crane_test.h"
#include "server/records/play.h"
#include "support/case_names.h"
#include "support/shots.h"

namespace morvelle {
namespace {

// Counts the `CatchSuccess` messages from the moment of construction, so a test can hold the
// game's own announcement of a win against the reports that the sandbox received.
class CraneRoundsTest : public CraneTest {
protected:
    explicit CraneRoundsTest(Vec2 screenSize = {540, 960}) : CraneTest(screenSize) {
        engine::Messages().Listen("CatchSuccess", Callback<const Message&>::Unowned([this] { ++catches; }));
    }

    int catches = 0;
};

TEST_F(CraneRoundsTest, AWonRoundIsReportedOnceAndEveryWinOfTheVisitIsCounted) {
    // Fixes the server's verdict, so the outcome of the round does not hang on chance.
    sandbox.ForceVerdict(true);
    UI_InGame& screen = Open(1);
    EXPECT_EQ(screen.catchedNum->text, "0");
    ShotFromEachCamera("crane_idle");

    StartPlay();
    AimAtNearestDoll(screen);
    ShotFromEachCamera("crane_steering");
    DropAndWaitFor("恭喜你！抓取成功！", "crane");
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(ReportsWithStatus(CatchStatusCaught), 1);
    EXPECT_EQ(catches, 1);
    EXPECT_EQ(screen.catchedNum->text, "1");

    // The replay answers as soon as the panel shows, while it still pops in.
    Run("tap btnContinue");
    // The replay pays and starts by itself, so `StartPlay` is not used for the second round.
    Run("until Go");
    AimAtNearestDoll(screen);
    DropAndWaitFor("恭喜你！抓取成功！");
    Wait(0.6);
    ShotFromEachCamera("crane_won");
    EXPECT_EQ(ReportsWithStatus(CatchStatusCaught), 2);
    EXPECT_EQ(catches, 2);
    EXPECT_EQ(screen.catchedNum->text, "2");
    // Two plays at 20 coins each leave 960; the replay is charged just like the first play.
    EXPECT_EQ(sandbox.BalancesOf(player.userId).gold, 1000 - 2 * 20);
}

/// At 9:16 and at 9:20.
class CraneRoundsOnScreenTest : public CraneRoundsTest, public testing::WithParamInterface<Phone> {
protected:
    // The screen size has to be known when the app is built, so it is passed down through the
    // constructors instead of being set in the test body.
    CraneRoundsOnScreenTest() : CraneRoundsTest(GetParam().size) {}
};

// A loss still sends its one report, but it raises no `CatchSuccess` and leaves the visit's
// counter at 0.
TEST_P(CraneRoundsOnScreenTest, ALostRoundIsReportedAsMissedAndStoresNothing) {
    sandbox.ForceVerdict(false);
    UI_InGame& screen = Open(1);
    ShotFromEachCamera("crane_idle");
    StartPlay();
    AimAtNearestDoll(screen);
    ShotFromEachCamera("crane_steering");
    DropAndWaitFor("啊，啊，啊，做不到啊！", "crane_lost");
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(ReportsWithStatus(CatchStatusMissed), 1);
    EXPECT_EQ(catches, 0);
    EXPECT_EQ(screen.catchedNum->text, "0");
    Wait(0.6);
    ShotFromEachCamera("crane_lost");
}

// Read right after the pad appears, before a second has passed to lower the number.
TEST_F(CraneRoundsTest, TheCountdownOfAFreshPlayReadsThirty) {
    UI_InGame& screen = Open(1);
    StartPlay();
    EXPECT_EQ(screen.txtCountDown->text, "(30)");
}

INSTANTIATE_TEST_SUITE_P(Screens, CraneRoundsOnScreenTest, Phones(), ByName());

}  // namespace
}  // namespace morvelle
