// The lobby's header follows every change of the coins and diamonds, also when the screen that asked for the
// change has gone before the server answers.
#include <gtest/gtest.h>

#include "engine/ui/controls/input_field.h"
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

class HeaderBalances;

using Change = Steps<HeaderBalances>;

class HeaderBalances : public LobbyTest, public testing::WithParamInterface<Change> {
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
};

TEST_P(HeaderBalances, ShowWhatTheServerHolds) {
    const sandbox::Balances before = sandbox.BalancesOf(PlayerId());
    GetParam().play(*this);
    const sandbox::Balances after = sandbox.BalancesOf(PlayerId());
    ASSERT_TRUE(after.gold != before.gold || after.diamond != before.diamond);
    EXPECT_EQ(Home().txtCoinsCount->text, std::to_string(after.gold));
    EXPECT_EQ(Home().txtCoinsCount_UserCenter->text, std::to_string(after.gold));
    EXPECT_EQ(Home().txtDiamondCount->text, std::to_string(after.diamond));
}

INSTANTIATE_TEST_SUITE_P(Changes, HeaderBalances,
                         testing::Values(Change{{"InviteReward"},
                                                [](HeaderBalances& test) { test.EnterAFriendsCode(); }},
                                         Change{{"MailPrizeCollectedAsTheMailCloses"},
                                                [](HeaderBalances& test) { test.CollectAMailThenLeave(); }},
                                         Change{{"CheckInAsThePopupCloses"},
                                                [](HeaderBalances& test) {
                                                    test.Open("UI/UI_Popup_CheckIn");
                                                    test.TapThenLeave("checkin", "签到");
                                                }},
                                         Change{{"CapsuleDrawAsTheScreenCloses"},
                                                [](HeaderBalances& test) { test.DrawACapsuleThenLeave(); }}),
                         ByName());

}  // namespace
}  // namespace morvelle
