/*
 * Checks the invitation screens against the session's login response and the sandbox's balances,
 * and the code and reward helpers on their own. A player's code is worked out with a number from
 * the login response, so CodeOf needs a signed-in session. Submit drives the code screen; its
 * outcome is read from the dialog, which is answered before the next step.
 */
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text.h"
#include "frame/ui_manager.h"
#include "journeys/social_journey.h"
#include "screens/lobby/invite/invite_code.h"
#include "screens/lobby/invite/ui_invite.h"
#include "screens/lobby/invite/ui_invite_code.h"
#include "screens/shared/reward_texts.h"
#include "server/doll_service_manager.h"
#include "support/shots.h"

namespace morvelle {
namespace {

class InviteJourney : public SocialJourney {
protected:
    std::int64_t CodeOf(std::int64_t userId) {
        return InviteCode::Of(userId, DollServiceManager::Instance()->loginResponse->inviteCodeMagicNum);
    }
    // Expects the code screen to be open. SetText replaces the whole field, so nothing of an
    // earlier case stays behind, and empty text can be submitted too.
    void Submit(const std::string& typed) {
        Run("tap inputFetchCode");
        UIManager::Instance()->GetView<UI_InviteCode>()->inputFetchCode->SetText(typed);
        Run("tap 领取奖励");
        Wait(1);
    }
};

TEST_F(InviteJourney, ShowsTheCodeAndTheRewardAndOpensTheShareSheet) {
    Open("UI/UI_Invite");
    SaveShotIfAsked("invite");
    const UI_Invite& invite = *UIManager::Instance()->GetView<UI_Invite>();
    std::string shown;
    for (Node* cell : invite.inviteCodeRoot->Children()) shown += cell->GetInChildren<Text>()->text;
    // Leading zeros have cells of their own: a code of 157 has to show as 00000157.
    EXPECT_EQ(shown, fmt::format("{:08}", CodeOf(player.userId) % InviteCode::kCodeRange));
    EXPECT_EQ(invite.txtDesc->text, "每邀请一位好友，双方均可获得100金币\n可兑换金币和包邮券，多邀多得！");

    Run("tap 立即邀请");
    Wait(1);
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Popup_Share");
}

TEST_F(InviteJourney, RefusesCodesThatCannotBeAFriendsWithoutAsking) {
    Open("UI/UI_InviteCode");
    const int magic = DollServiceManager::Instance()->loginResponse->inviteCodeMagicNum;
    // In turn: no number, nothing, one below the magic number, nine digits, and the player's own
    // code between blanks, which have to be trimmed before it is recognised.
    const struct {
        std::string typed;
        std::string says;
    } cases[] = {{"abc", "邀请码错误。"},
                 {"", "邀请码错误。"},
                 {std::to_string(magic - 1), "邀请码错误。"},
                 {"100000000", "邀请码错误。"},
                 {" " + std::to_string(CodeOf(player.userId)) + " ", "您不能邀请自己。"}};
    for (const auto& c : cases) {
        Submit(c.typed);
        EXPECT_EQ(DialogMessage(), c.says) << c.typed;
        Run("answer -1");
    }
    EXPECT_EQ(sandbox.BalancesOf(player.userId).gold, 1000);
}

TEST_F(InviteJourney, AFriendsCodeIsRewardedOnceAndLocksTheScreen) {
    const auto friendOne = sandbox.AddPlayer("小林");
    Open("UI/UI_InviteCode");
    // The refused code is submitted again below, so a failure must leave the screen ready for
    // another try.
    sandbox.Inject("useinvitecode", sandbox::Fault::ServerCode(3));
    Submit(std::to_string(CodeOf(friendOne.userId)));
    EXPECT_EQ(DialogMessage(), "获取邀请奖励失败。");
    Run("answer -1");

    Submit(std::to_string(CodeOf(friendOne.userId)));
    EXPECT_EQ(DialogMessage(), "获取邀请奖励成功。");
    Run("answer -1");
    SaveShotIfAsked("invite_code_locked");
    EXPECT_EQ(DollServiceManager::Instance()->loginResponse->inviter, friendOne.userId);

    // The lock has to hold on the next visit too, not just right after the reward.
    UIManager::Instance()->CloseView(UIManager::Instance()->GetView<UI_InviteCode>(), false);
    Open("UI/UI_InviteCode");
    const UI_InviteCode& again = *UIManager::Instance()->GetView<UI_InviteCode>();
    EXPECT_FALSE(again.inputFetchCode->interactable);
    EXPECT_EQ(again.inputFetchCode->GetText(), "您已获得奖励，快去邀请别人吧。");
}

TEST(InviteCodes, ShowTheirEightLowDigits) {
    // Of(57, 100) is 157, padded to eight digits; 123456789 has nine and loses its leading 1.
    EXPECT_EQ(InviteCode::Digits(InviteCode::Of(57, 100)), (std::array<int, 8>{0, 0, 0, 0, 0, 1, 5, 7}));
    EXPECT_EQ(InviteCode::Digits(123456789), (std::array<int, 8>{2, 3, 4, 5, 6, 7, 8, 9}));
    // Blanks around the number and a sign are taken, but a blank inside it or a value past 32 bits
    // gives nothing.
    EXPECT_EQ(InviteCode::Parse(" +42 "), 42);
    EXPECT_EQ(InviteCode::Parse("-7"), -7);
    EXPECT_EQ(InviteCode::Parse("4 2"), std::nullopt);
    EXPECT_EQ(InviteCode::Parse("99999999999"), std::nullopt);
}

// Coins come before points whatever order the award lists them in. Item 102, zero amounts and text
// that isn't a JSON list of objects add nothing.
TEST(RewardTexts, JoinCoinsAndPointsAndSkipWhatIsMissing) {
    const struct {
        std::string award;
        std::string text;
    } cases[] = {{R"([{"itemId":101,"num":20},{"itemId":103,"num":5}])", "20金币和5积分"},
                 {R"([{"itemId":103,"num":5},{"itemId":101,"num":10}])", "10金币和5积分"},
                 {R"([{"itemId":101,"num":0},{"itemId":103,"num":5}])", "5积分"},
                 {R"([{"itemId":102,"num":1}])", ""},
                 {"", ""},
                 {"{not json", ""},
                 {R"({"itemId":101,"num":20})", ""},
                 {"[1, 2]", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(RewardTexts::CoinsAndPoints(RewardTexts::Parse(c.award)), c.text) << c.award;
}

}  // namespace
}  // namespace morvelle
