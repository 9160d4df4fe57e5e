// The lobby follows every change of the coins and diamonds, of the check-in and of the bag, also when the
// screen that asked for the change has gone before the server answers.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/ui_manager.h"
#include "play/gacha/ui_in_game_gacha.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/invite/invite_code.h"
#include "screens/lobby/invite/ui_invite_code.h"
#include "screens/lobby/lobby_test.h"
#include "server/doll_service_manager.h"
#include "support/case_names.h"

namespace morvelle {
namespace {

/// A player in the lobby, who asks for changes on the screens above it and leaves some before the answer.
class ScreensAboveTheLobby : public LobbyTest {
public:
    void SetUp() override { EnterLobby(); }
    void Open(const std::string& path, std::any args = {}) {
        ASSERT_TRUE(UIManager::Instance()->OpenView(path, std::move(args)));
        Wait(1);
    }
    /// Taps, and closes the top view at once while the request that the tap sent waits for its answer.
    void TapThenLeave(const std::string& path, const std::string& tap) {
        sandbox.Inject(path, sandbox::Fault::Hold());
        Run("tap " + tap);
        for (int frame = 0; frame < 120 && sandbox.Held() == 0; ++frame) Wait(1 / 60.0);
        ASSERT_EQ(sandbox.Held(), 1);
        UIManager::Instance()->CloseView(UIManager::Instance()->ActiveView(), false);
        Wait(0.1);
        ReleaseHeld();
        Wait(1);
    }
    void EnterAFriendsCode() {
        Open("UI/UI_InviteCode");
        const auto friendOne = sandbox.AddPlayer("小林");
        const int magic = DollServiceManager::Instance()->loginResponse->inviteCodeMagicNum;
        Run("tap inputFetchCode");
        UIManager::Instance()->GetView<UI_InviteCode>()->inputFetchCode->SetText(
            std::to_string(InviteCode::Of(friendOne.userId, magic)));
        Run("tap 领取奖励");
        Run("until 获取邀请奖励成功。");
        Run("answer -1");
    }
    void CollectAMailThenLeave() {
        Open("UI/UI_Mailbox");
        Run("until 新人见面礼");
        Wait(0.5);
        Run("tap 新人见面礼");
        Run("until 领取附件");
        Wait(0.6);
        TapThenLeave("receivemail", "领取附件");
    }
    void DrawACapsuleThenLeave() {
        UIManager::Instance()->OpenView<UI_InGame_Gacha>(UI_InGame_Gacha::VIEW_PATH,
                                                         Tuple::Create(Machine(3)));
        Wait(3);
        TapThenLeave("gacha", "PlayOnce");
    }
    /// Draws a capsule and leaves with the back key while it falls, before the answer comes or just after.
    void DrawACapsuleThenGoBack(bool answeredFirst) {
        UIManager::Instance()->OpenView<UI_InGame_Gacha>(UI_InGame_Gacha::VIEW_PATH,
                                                         Tuple::Create(Machine(3)));
        Wait(3);
        const int diamonds = DollServiceManager::Instance()->diamond;
        if (!answeredFirst) sandbox.Inject("gacha", sandbox::Fault::Hold());
        Run("tap PlayOnce");
        for (int frame = 0;
             frame < 60 && DollServiceManager::Instance()->diamond == diamonds && sandbox.Held() == 0;
             ++frame)
            Wait(1 / 60.0);
        ASSERT_EQ(DollServiceManager::Instance()->diamond != diamonds, answeredFirst);
        ASSERT_FALSE(UIManager::Instance()->GetView<UI_InGame_Gacha>()->finished) << "the capsule falls";
        Run("back");
        Wait(1);
        ReleaseHeld();
        Wait(1);
    }
    /// Draws a capsule that the server pays out without its answer reaching the app.
    void LoseTheAnswerOfADraw() {
        UIManager::Instance()->OpenView<UI_InGame_Gacha>(UI_InGame_Gacha::VIEW_PATH,
                                                         Tuple::Create(Machine(3)));
        Wait(3);
        sandbox.Inject("gacha", sandbox::Fault::Lost());
        Run("tap PlayOnce");
        Run("until 与服务器通讯失败。");
        Run("answer -1");
        Wait(1);
    }
    /// Shows the bag, whose reload reads the server's list before a capsule is drawn and answers after the
    /// draw, as a slow server does for a player who draws while the bag loads.
    void DrawACapsuleWhileTheBagReloads() {
        const DollItem capsules = Machine(3);
        sandbox.Inject("catchhistory", sandbox::Fault::Stale());
        Run("tap 背包");
        for (int frame = 0; frame < 120 && sandbox.Held() == 0; ++frame) Wait(1 / 60.0);
        ASSERT_EQ(sandbox.Held(), 1) << "the bag's list was read";
        ASSERT_TRUE(UIManager::Instance()->OpenView(UI_InGame_Gacha::VIEW_PATH, Tuple::Create(capsules)));
        // The frames do not wait for answers while one is held.
        const auto playedOut = [this](const std::function<bool()>& done) {
            for (int frame = 0; frame < 3000 && !done(); ++frame) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                Wait(1 / 60.0);
            }
            return done();
        };
        ASSERT_TRUE(playedOut([] {
            return !UIManager::Instance()->GetView<UI_InGame_Gacha>()->loadingView->node().IsActive();
        }));
        const int diamonds = DollServiceManager::Instance()->diamond;
        Run("tap PlayOnce");
        ASSERT_TRUE(playedOut([&] { return DollServiceManager::Instance()->diamond != diamonds; }));
        ReleaseHeld();
        Wait(1);
        BackToTheLobby();
    }
    void BackToTheLobby() {
        Run("back");
        Wait(1);
    }
    /// Shows the bag once, so that it is loaded and must be told when it changes.
    void LoadTheBag() {
        Run("tap 背包");
        Run("until 共抓住0次");
        Run("tap 首页");
    }
    void ExpectOneCatchInTheBag() {
        Run("tap 背包");
        Run("until 共抓住1次");
    }
    void ExpectCheckedIn() { EXPECT_EQ(Home().btnCheckIn->Get<Image>()->sprite, Home().spriteCheckedIn); }
};

using Change = Steps<ScreensAboveTheLobby>;

class HeaderBalances : public ScreensAboveTheLobby, public testing::WithParamInterface<Change> {};

TEST_P(HeaderBalances, ShowWhatTheServerHolds) {
    const sandbox::Balances before = sandbox.BalancesOf(PlayerId());
    GetParam().play(*this);
    const sandbox::Balances after = sandbox.BalancesOf(PlayerId());
    ASSERT_TRUE(after.gold != before.gold || after.diamond != before.diamond);
    EXPECT_EQ(Home().txtCoinsCount->text, std::to_string(after.gold));
    EXPECT_EQ(Home().txtCoinsCount_UserCenter->text, std::to_string(after.gold));
    EXPECT_EQ(Home().txtDiamondCount->text, std::to_string(after.diamond));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, HeaderBalances,
    testing::Values(Change{{"InviteReward"}, [](ScreensAboveTheLobby& test) { test.EnterAFriendsCode(); }},
                    Change{{"MailPrizeCollectedAsTheMailCloses"},
                           [](ScreensAboveTheLobby& test) { test.CollectAMailThenLeave(); }},
                    Change{{"CheckInAsThePopupCloses"},
                           [](ScreensAboveTheLobby& test) {
                               test.Open("UI/UI_Popup_CheckIn");
                               test.TapThenLeave("checkin", "签到");
                           }},
                    Change{{"CapsuleDrawAsTheScreenCloses"},
                           [](ScreensAboveTheLobby& test) { test.DrawACapsuleThenLeave(); }},
                    Change{{"CapsuleDrawWhoseAnswerIsLost"},
                           [](ScreensAboveTheLobby& test) { test.LoseTheAnswerOfADraw(); }}),
    ByName());

/// A change that the lobby shows beyond the balances: how it is asked for, and what the lobby then shows.
struct Follow : NamedCase {
    std::function<void(ScreensAboveTheLobby&)> ask;
    std::function<void(ScreensAboveTheLobby&)> expect;
};

class LobbyFollows : public ScreensAboveTheLobby, public testing::WithParamInterface<Follow> {};

TEST_P(LobbyFollows, WhatTheServerAnsweredWhereverThePlayerWent) {
    GetParam().ask(*this);
    GetParam().expect(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LobbyFollows,
    testing::Values(Follow{{"CheckInAnsweredAfterThePopupClosed"},
                           [](ScreensAboveTheLobby& test) {
                               test.Open("UI/UI_Popup_CheckIn");
                               test.TapThenLeave("checkin", "签到");
                           },
                           [](ScreensAboveTheLobby& test) { test.ExpectCheckedIn(); }},
                    Follow{{"CapsuleAnsweredAfterTheBackKey"},
                           [](ScreensAboveTheLobby& test) {
                               test.LoadTheBag();
                               test.DrawACapsuleThenGoBack(false);
                           },
                           [](ScreensAboveTheLobby& test) { test.ExpectOneCatchInTheBag(); }},
                    Follow{{"CapsuleAnsweredBeforeTheBackKey"},
                           [](ScreensAboveTheLobby& test) {
                               test.LoadTheBag();
                               test.DrawACapsuleThenGoBack(true);
                           },
                           [](ScreensAboveTheLobby& test) { test.ExpectOneCatchInTheBag(); }},
                    Follow{{"CapsuleDrawWhoseAnswerIsLost"},
                           [](ScreensAboveTheLobby& test) {
                               test.LoadTheBag();
                               test.LoseTheAnswerOfADraw();
                               test.BackToTheLobby();
                           },
                           [](ScreensAboveTheLobby& test) { test.ExpectOneCatchInTheBag(); }},
                    Follow{{"CapsuleDrawnWhileTheBagReloads"},
                           [](ScreensAboveTheLobby& test) { test.DrawACapsuleWhileTheBagReloads(); },
                           [](ScreensAboveTheLobby& test) { test.ExpectOneCatchInTheBag(); }}),
    ByName());

}  // namespace
}  // namespace morvelle
