/*
 * Drives the rewards popup with scripted taps against the sandbox server and checks what its tasks
 * and its exchange shop do to a player's balance. A share passes through the popup's button, the
 * picture and the claim to the server, so the tests compare the button, the session flag in
 * DollServiceManager and the balance kept by the sandbox. Faults are injected before the tap that
 * sends the request; a held claim stays unanswered until the faults are cleared, which lets a test
 * close the popup or change players in between. The last test checks the exchange levels without a
 * player.
 */
#include <filesystem>

#include "engine/core/message_bus.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "frame/ui_manager.h"
#include "host/screen_shot_manager.h"
#include "journeys/social_journey.h"
#include "screens/lobby/rewards/exchange_template.h"
#include "screens/lobby/rewards/task_template.h"
#include "screens/lobby/rewards/ui_popup_exchange.h"
#include "server/doll_service_manager.h"
#include "support/shots.h"

namespace morvelle {
namespace {

class RewardsJourney : public SocialJourney {
protected:
    explicit RewardsJourney(std::string channel = {}) : SocialJourney({540, 960}, std::move(channel)) {}

    // Looks the view up anew on each call, so a test that closes and reopens the popup gets the
    // current one. The result is dereferenced unchecked: call it only while the popup is open.
    UI_Popup_Exchange& Popup() { return *UIManager::Instance()->GetView<UI_Popup_Exchange>(); }
    // The task counts as open while its action button is shown; a claimed task hides the button.
    bool ShareTaskOpen() { return Popup().taskShare->btnAction->node().IsActive(); }
};

TEST_F(RewardsJourney, TheTasksTellWhatThePromotionGives) {
    Open("UI/UI_Popup_Exchange", Tuple::Create(UI_Popup_Exchange::kTasksTab));
    SaveShotIfAsked("rewards_tasks");
    EXPECT_EQ(Popup().taskInvite->txtDesc->text, "每邀请一位好友，你们都将赢取100金币，最多可邀请10人。");
    // The share tests expect these same 20 coins in the balance.
    EXPECT_EQ(Popup().taskShare->txtDesc->text, "每日分享可赢取20金币");
}

TEST_F(RewardsJourney, TheDailyShareSendsTheInviteCardAndIsRewardedOnce) {
    const int coins = sandbox.BalancesOf(player.userId).gold;
    Open("UI/UI_Popup_Exchange", Tuple::Create(UI_Popup_Exchange::kTasksTab));
    Run("tap 分享");
    Wait(1);
    Run("answer -1");
    Wait(1);

    std::string kind;
    const auto share = LastShare(&kind);
    // The checks below dereference the share, so the test has to stop here if none was sent.
    ASSERT_TRUE(share);
    EXPECT_EQ(kind, "WXImage");
    EXPECT_EQ(share->at("scene"), 1);
    EXPECT_EQ(share->at("imgPath"), ScreenShotManager::ScreenShotPath());
    // Reads the code back from the saved picture file, which proves that the card was really drawn
    // with the player's page in it.
    EXPECT_EQ(DecodeQRCode(ScreenShotManager::ScreenShotPath()),
              DollServiceManager::Instance()->GetWebPageUrl());
    EXPECT_FALSE(ScreenShotManager::Instance()->screenShotCanvas->node().IsActive());

    EXPECT_TRUE(DollServiceManager::Instance()->isShared);
    EXPECT_FALSE(ShareTaskOpen());
    EXPECT_EQ(sandbox.BalancesOf(player.userId).gold, coins + 20);

    // A popup opened afresh must take the closed task from the session, not from the button of the
    // view that is gone.
    UIManager::Instance()->CloseView(&Popup(), false);
    Open("UI/UI_Popup_Exchange", Tuple::Create(UI_Popup_Exchange::kTasksTab));
    EXPECT_FALSE(ShareTaskOpen());
}

TEST_F(RewardsJourney, TheCheckInTaskClosesOnceTheCheckInIsAnswered) {
    Open("UI/UI_Popup_Exchange", Tuple::Create(UI_Popup_Exchange::kTasksTab));
    Run("tap 签到");
    Wait(1);
    Run("tap btnCheckIn");
    Run("until 已签到");
    // The check-in screen lies over the popup; the popup must be the active view again before its
    // task is read.
    UIManager::Instance()->CloseView(UIManager::Instance()->ActiveView(), false);
    Wait(0.5);
    ASSERT_EQ(UIManager::Instance()->ActiveView(), &Popup());
    EXPECT_FALSE(Popup().taskCheckIn->btnAction->node().IsActive());
}

TEST_F(RewardsJourney, AFailedDailyShareOpensTheTaskAgain) {
    sandbox.Inject("dailyshare", sandbox::Fault::ServerCode(3));
    Open("UI/UI_Popup_Exchange", Tuple::Create(UI_Popup_Exchange::kTasksTab));
    Run("tap 分享");
    Wait(1);
    Run("answer -1");
    Wait(1);
    EXPECT_FALSE(DollServiceManager::Instance()->isShared);
    EXPECT_TRUE(ShareTaskOpen());
}

/// A channel whose share kit tells nothing of the outcome, so the reward is claimed with the picture.
class SystemShareRewards : public RewardsJourney {
protected:
    SystemShareRewards() : RewardsJourney("c1004") {}

    // Leaves the popup open, so a caller that needs it gone closes it.
    void ShareDaily() {
        Open("UI/UI_Popup_Exchange", Tuple::Create(UI_Popup_Exchange::kTasksTab));
        Run("tap 分享");
        Wait(1);
        // Tolerates a missing dialog, since this helper also serves the case where the picture
        // fails and nothing is shared.
        TryRun("answer -1");
        Wait(1);
    }
};

TEST_F(SystemShareRewards, TheRewardComesWithThePicture) {
    const int coins = sandbox.BalancesOf(player.userId).gold;
    ShareDaily();
    EXPECT_TRUE(LastShare());
    EXPECT_TRUE(DollServiceManager::Instance()->isShared);
    EXPECT_FALSE(ShareTaskOpen());
    EXPECT_EQ(sandbox.BalancesOf(player.userId).gold, coins + 20);
}

TEST_F(SystemShareRewards, ASecondTapWhileTheFirstIsClaimedTakesNothingBack) {
    const int coins = sandbox.BalancesOf(player.userId).gold;
    Open("UI/UI_Popup_Exchange", Tuple::Create(UI_Popup_Exchange::kTasksTab));
    // The first claim waits at the server while the player shares again.
    sandbox.Inject("dailyshare", sandbox::Fault::Hold());
    Run("tap 分享");
    Wait(1);
    Run("answer -1");
    Run("tap 分享");
    Wait(1);
    Run("answer -1");
    // Releases what was held. Two shares must still end at 20 coins, not 40, and the outcome of
    // the second must not reopen the task.
    sandbox.ClearFaults();
    Wait(1);
    EXPECT_TRUE(DollServiceManager::Instance()->isShared);
    EXPECT_FALSE(ShareTaskOpen());
    EXPECT_EQ(sandbox.BalancesOf(player.userId).gold, coins + 20);
}

TEST_F(SystemShareRewards, AClaimAnsweredAfterThePopupClosedStillRewardsTheSession) {
    const int coins = sandbox.BalancesOf(player.userId).gold;
    // The listener captures this counter by reference, and it must read exactly one at the end:
    // the new balance is announced once, even with no popup open.
    int balanceNews = 0;
    engine::Messages().Listen("RefreshCoinCount",
                              Callback<const engine::Message&>::Unowned([&] { ++balanceNews; }));
    sandbox.Inject("dailyshare", sandbox::Fault::Hold());
    ShareDaily();
    UIManager::Instance()->CloseView(&Popup(), false);
    Wait(1);
    // Opened again while the claim is still on its way, the task takes no second claim.
    Open("UI/UI_Popup_Exchange", Tuple::Create(UI_Popup_Exchange::kTasksTab));
    EXPECT_FALSE(ShareTaskOpen());
    // Closed again so that the answer arrives while no popup is there to handle it.
    UIManager::Instance()->CloseView(&Popup(), false);

    sandbox.ClearFaults();
    Wait(1);
    // Counts across both openings of the popup.
    EXPECT_EQ(sandbox.Requests("dailyshare").size(), 1u);
    EXPECT_TRUE(DollServiceManager::Instance()->isShared);
    // Checks the session's own coins, because a balance raised only on the server would leave the
    // player looking at the old amount.
    EXPECT_EQ(DollServiceManager::Instance()->coin, coins + 20);
    EXPECT_EQ(balanceNews, 1);
    Open("UI/UI_Popup_Exchange", Tuple::Create(UI_Popup_Exchange::kTasksTab));
    EXPECT_FALSE(ShareTaskOpen());
}

TEST_F(SystemShareRewards, TheNextPlayerFindsTheTaskOpenWhileTheLastOnesClaimIsOnItsWay) {
    sandbox.Inject("dailyshare", sandbox::Fault::Hold());
    ShareDaily();
    UIManager::Instance()->CloseView(&Popup(), false);
    // The claim is still held when the session ends, and the fault is not cleared in this test, so
    // the pending claim must not close the task for whoever signs in next.
    DollServiceManager::Instance()->EndSession();
    SignIn();
    Open("UI/UI_Popup_Exchange", Tuple::Create(UI_Popup_Exchange::kTasksTab));
    EXPECT_TRUE(ShareTaskOpen());
}

TEST_F(SystemShareRewards, APictureThatCannotBeSavedLeavesTheTaskUndone) {
    const int coins = sandbox.BalancesOf(player.userId).gold;
    // A folder at the picture's own path keeps a file from being written there.
    std::filesystem::create_directories(ScreenShotManager::ScreenShotPath());
    ShareDaily();
    EXPECT_FALSE(LastShare());
    // The claim follows the picture, so without one neither a share nor a request goes out.
    EXPECT_TRUE(sandbox.Requests("dailyshare").empty());
    EXPECT_FALSE(DollServiceManager::Instance()->isShared);
    EXPECT_TRUE(ShareTaskOpen());
    EXPECT_EQ(sandbox.BalancesOf(player.userId).gold, coins);
}

TEST_F(RewardsJourney, PointsBuyCoinsWhenThereAreEnough) {
    Open("UI/UI_Popup_Exchange", Tuple::Create(UI_Popup_Exchange::kExchangeTab));
    SaveShotIfAsked("rewards_shop");
    Run("tap 1000");
    EXPECT_EQ(DialogMessage(), "积分不足，请先赢取更多积分。");
    Run("answer -1");

    // Read after the refused exchange, so the differences below belong to the second one alone:
    // 100 points less, 20 coins more.
    const auto before = sandbox.BalancesOf(player.userId);
    Run("tap 100");
    Wait(1);
    EXPECT_EQ(DialogMessage(), "兑换成功");
    Run("answer -1");
    const auto after = sandbox.BalancesOf(player.userId);
    EXPECT_EQ(after.heart, before.heart - 100);
    EXPECT_EQ(after.gold, before.gold + 20);
    EXPECT_EQ(Popup().txtHeart->text, std::to_string(after.heart));
}

TEST_F(RewardsJourney, AFailedExchangeSaysSo) {
    sandbox.Inject("useheart", sandbox::Fault::ServerCode(51));
    Open("UI/UI_Popup_Exchange", Tuple::Create(UI_Popup_Exchange::kExchangeTab));
    Run("tap 100");
    Wait(1);
    EXPECT_EQ(DialogMessage(), "兑换失败");
}

TEST(ExchangeTemplateLevels, FollowTheAmount) {
    const struct {
        // The upper edge belongs to the lower level: for item 101, 50 gives 0 and 51 gives 1, 300
        // gives 3 and 301 gives 4. An amount of 600 falls back to 0, and the same 300 gives 0 for
        // item 103, so the level depends on the item as well.
        int itemId, num, level;
    } cases[] = {{101, 50, 0},  {101, 51, 1}, {101, 300, 3}, {101, 301, 4}, {101, 500, 5},
                 {101, 600, 0}, {102, 2, 0},  {102, 3, 1},   {103, 300, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ExchangeTemplate::GetItemLevel(c.itemId, c.num), c.level) << c.itemId << " " << c.num;
}

}  // namespace
}  // namespace morvelle
