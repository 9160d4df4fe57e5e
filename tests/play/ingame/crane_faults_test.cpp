// The crane screen where a play could be lost or paid twice: leaving, late answers and the balance shown.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/message_bus.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/ui_manager.h"
#include "play/crane/claw_crane.h"
#include "play/ingame/crane_test.h"
#include "scripting/cached_downloader.h"
#include "server/doll_service_manager.h"
#include "server/records/play.h"
#include "support/case_names.h"

namespace morvelle {
namespace {

using sandbox::Fault;

// Adds to `CraneTest` what the cases of leaving need: whether the crane screen is still open, and
// a way to stop at the moment the claw lets go.
class CraneFaultsTest : public CraneTest {
protected:
    bool CraneScreenOpen() const { return UIManager::Instance()->GetView<UI_InGame>() != nullptr; }

    /// Plays the frames until the claw has let go over the chute; the round's result is 1.75 s away.
    void WaitForTheRelease(const ClawCrane& crane) {
        // The flag is false before the claw carries anything as well as after it lets go, so a
        // false counts as the release only once a true has been seen.
        bool carrying = false;
        for (int frame = 0; frame < 30 * 60; ++frame) {
            carrying = carrying || crane.droppingTheAward;
            if (carrying && !crane.droppingTheAward) return;
            Wait(1 / 60.0);
        }
        // Reached after 30 * 60 = 1800 frames, 30 s of play. `FAIL` returns from this helper
        // alone, so the calling test goes on with its own checks.
        FAIL() << "the claw never reached the chute";
    }
};

// The question raised by the back key is left standing until the result panel's text has come up,
// and only then answered. Both the end of the round and the leaving could send a report, hence the
// count of exactly one.
TEST_F(CraneFaultsTest, LeavingAfterTheRoundEndedUnderTheDialogReportsItOnce) {
    Open(1);
    StartPlay();
    Run("hold Go 0.2");
    Run("back");
    Run("until 休息一下");
    Run("answer -1");
    Wait(1);
    EXPECT_FALSE(CraneScreenOpen());
    EXPECT_EQ(Reports(), 1);
}

TEST_F(CraneFaultsTest, ARoundThatEndsWhileTheScreenSlidesAwayIsReportedOnce) {
    UI_InGame& screen = Open(1);
    StartPlay();
    Run("hold Go 0.2");
    WaitForTheRelease(*screen.clawCrane);
    // With the result due 1.75 s after the release, this leaves about a quarter of a second, so
    // the round ends around the time that the answer to the dialog closes the screen.
    Wait(1.5);
    Run("back");
    Run("answer -1");
    Wait(1);
    EXPECT_FALSE(CraneScreenOpen());
    EXPECT_EQ(Reports(), 1);
    // Together with the count above, this shows that the single report carries the missed status.
    EXPECT_EQ(ReportsWithStatus(CatchStatusMissed), 1);
}

TEST_F(CraneFaultsTest, ClosingWhileTheMachineIsEnteredPaysNothing) {
    Open(1);
    // With 0 the back key goes down together with the finger and both are let go in the same
    // frame, so the leaving meets a start that has not asked for payment yet.
    TapStartThenBack(0);
    Wait(1);
    EXPECT_FALSE(CraneScreenOpen());
    EXPECT_TRUE(sandbox.Requests("doconsumegold").empty());
    EXPECT_EQ(sandbox.BalancesOf(player.userId).gold, 1000);
}

TEST_F(CraneFaultsTest, BackIsDroppedWhileThePaymentIsOnItsWay) {
    UI_InGame& screen = Open(1);
    // With 1 the back key is let go one frame after the finger, when the payment has already been
    // started. The screen has to stay, or a paid play would have nowhere to be played.
    TapStartThenBack(1);
    ASSERT_TRUE(CraneScreenOpen());
    Run("until Go");
    EXPECT_TRUE(screen.inGaming);
    // The paid play is now on, so leaving asks first.
    Run("back");
    Run("until 正在游戏中，是否退出？");
}

TEST_F(CraneFaultsTest, TheInventoryButtonWaitsWhileThePaymentIsOnItsWay) {
    UI_InGame& screen = Open(1);
    // The held request keeps the payment unanswered for as long as the test likes, so the tap on
    // the inventory surely falls within it.
    sandbox.Inject("doconsumegold", Fault::Hold());
    Run("tap startGame");
    Run("until 上机中..");
    Run("tap btnInventory");
    Wait(1);
    EXPECT_TRUE(CraneScreenOpen());
    // Lets the held payment go on. That the round then starts shows that the tap did not disturb
    // the play being paid for.
    sandbox.ClearFaults();
    Run("until Go");
    EXPECT_TRUE(screen.inGaming);
}

// The client sees a failed payment while the server has already taken the price. The label and the
// manager's `coin` must follow the server's balance, not the client's belief that nothing was
// spent.
TEST_F(CraneFaultsTest, APaymentWhoseAnswerIsLostShowsTheBalanceThatTheServerKept) {
    UI_InGame& screen = Open(1);
    sandbox.Inject("doconsumegold", Fault::Lost());
    Run("tap startGame");
    Run("until 上机失败，请重试。");
    Wait(1);
    const int coins = sandbox.BalancesOf(player.userId).gold;
    // Without this guard the comparisons below would also pass if nothing had been charged and the
    // old 1000 were still shown.
    ASSERT_LT(coins, 1000) << "the server took the coins";
    EXPECT_EQ(screen.txtCoinsCount->text, std::to_string(coins) + "币");
    EXPECT_EQ(DollServiceManager::Instance()->coin, coins);
    Run("answer -1");
    // Once the failure is acknowledged, the start button offers a play again.
    Run("until 开始游戏");
}

/// How the player is taken from a paid play that they cannot finish.
struct Parting {
    std::string name;
    bool whilePaying;  ///< Before the payment has answered, or else during the round.
    bool logout;       ///< The host's account-centre logout, or else the screen closing at once.
};

// googletest finds this overload by argument-dependent lookup and prints the row's name in its
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const Parting& row, std::ostream* out) {
    *out << row.name;
}

class PlayCutShort : public CraneFaultsTest, public testing::WithParamInterface<Parting> {};

// However the player is taken away, a play that was paid for must end in exactly one report, with
// the missed status. In the rows that cut the payment short, the answer comes only after the
// screen has gone, and the report must still go out.
TEST_P(PlayCutShort, IsReportedMissedUnderTheSessionThatPaid) {
    const Parting& parting = GetParam();
    UI_InGame& screen = Open(1);
    const int heartBefore = sandbox.BalancesOf(player.userId).heart;
    if (parting.whilePaying) {
        sandbox.Inject("doconsumegold", Fault::Hold());
        Run("tap startGame");
        // The request travels while frames are played, so this gives it up to 120 frames, 2 s, to
        // reach the sandbox. Closing earlier could cut the play short before any payment was under
        // way.
        for (int frame = 0; frame < 120 && sandbox.Held() == 0; ++frame) Wait(1 / 60.0);
        ASSERT_EQ(sandbox.Held(), 1);
    } else {
        StartPlay();
    }
    if (parting.logout) {
        Run("host Platform2Zenet_OnCustomAction LogoutFromUserCenter");
    } else {
        UIManager::Instance()->CloseView(&screen, false);
    }
    // Time for the logout or the closing to take effect while the payment is still held; releasing
    // it first would let the answer reach an open screen.
    Wait(0.5);
    ReleaseHeld();
    Wait(1);
    EXPECT_FALSE(CraneScreenOpen());
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(ReportsWithStatus(CatchStatusMissed), 1);
    // The server took the report: a missed play earns its points.
    EXPECT_GT(sandbox.BalancesOf(player.userId).heart, heartBefore);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Partings, PlayCutShort,
                         testing::Values(Parting{"LogoutDuringTheRound", false, true},
                                         Parting{"LogoutWhilePaying", true, true},
                                         Parting{"ScreenClosedWhilePaying", true, false}),
                         [](const testing::TestParamInfo<Parting>& info) { return info.param.name; });

// The message about diamonds also reaches a screen whose machine takes coins. Its label must keep
// the 1000 coins and not turn to the 500 diamonds.
TEST_F(CraneFaultsTest, ACoinMachineShowsCoinsAfterDiamondsWereBought) {
    UI_InGame& screen = Open(1);
    DollServiceManager::Instance()->diamond = 500;
    engine::Messages().Send("RefreshDiamondCount");
    EXPECT_EQ(screen.txtCoinsCount->text, "1000币");
}

// The play on machine 4 costs 30 diamonds, so 10 are too few even though the coins would do. The
// client must ask before it sends any payment.
TEST_F(CraneFaultsTest, ADiamondMachineChecksDiamondsNotCoins) {
    UI_InGame& screen = Open(4);
    // Plenty of coins, too few diamonds, as after spending them elsewhere.
    DollServiceManager::Instance()->diamond = 10;
    engine::Messages().Send("RefreshDiamondCount");
    EXPECT_EQ(screen.txtCoinsCount->text, "10钻");
    Run("tap startGame");
    Run("until 钻石不足，是否充值？");
    EXPECT_TRUE(sandbox.Requests("doconsumegold").empty());
}

/// A machine of the sandbox and what its price reads.
struct PricedMachine : NamedCase {
    int machineId;
    const char* price;
    bool inDiamonds;
};

class CranePrices : public CraneTest, public testing::WithParamInterface<PricedMachine> {};

TEST_P(CranePrices, ShowTheIconOfTheirOwnCurrency) {
    UI_InGame& screen = Open(GetParam().machineId);
    const UIManager& views = *UIManager::Instance();
    EXPECT_EQ(screen.txtCost->text, GetParam().price);
    // Compares with the very sprites that the UI manager holds, so an icon of the other currency
    // fails even where the price text is right.
    EXPECT_EQ(screen.iconCost->sprite, GetParam().inDiamonds ? views.iconDiamond : views.iconGold);
}

INSTANTIATE_TEST_SUITE_P(OfEachCurrency, CranePrices,
                         testing::Values(PricedMachine{{"CoinMachine"}, 1, "20币", false},
                                         PricedMachine{{"SureCatchMachine"}, 4, "30钻", true}),
                         ByName());

// A download that arrives but cannot be read must not stay in the cache, or each later visit would
// load the same bad bytes. The machine opens without dolls the first time and is whole on the
// second visit.
TEST_F(CraneFaultsTest, BytesThatFormNoBundleAreDroppedFromTheCacheAndFetchedAgain) {
    sandbox.Inject("upload/bear.zenet3d", Fault::Garbage());
    UI_InGame& screen = Open(1);
    const std::string address = DollServiceManager::Instance()->GetFullPath(Machine(1).resLink_android);
    EXPECT_FALSE(std::filesystem::exists(CachedDownloader::CachePath(address)));
    EXPECT_EQ(screen.craneMachineFloor->ChildCount(), 0);

    Run("back");
    Wait(1);
    // Opened directly, since `Open` would sign in again and tap away tips that show on first use
    // only.
    UIManager::Instance()->OpenView<UI_InGame>(UI_InGame::VIEW_PATH, Tuple::Create(Machine(1)));
    Run("until 请稍候..");
    Run("until 开始游戏");
    // One request got the garbage and one came from the second visit; a count of 1 would mean that
    // the bad file had been served from the cache.
    EXPECT_EQ(sandbox.Requests("upload/bear.zenet3d").size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(CachedDownloader::CachePath(address)));
}

}  // namespace
}  // namespace morvelle
