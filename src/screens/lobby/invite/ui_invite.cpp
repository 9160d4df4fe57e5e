/*
 * Shows the player's invite code with the friends and rewards it brings, and starts sharing it.
 * The texts and the code are drawn anew from the login profile at each opening.
 */
#include "screens/lobby/invite/ui_invite.h"

#include "engine/core/describe.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/ui_manager.h"
#include "host/call_manager.h"
#include "host/sdk_manager.h"
#include "screens/lobby/invite/invite_code.h"
#include "screens/shared/invite_card.h"
#include "screens/shared/reward_texts.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

constexpr int kTimeline = 1;

// Takes the award from the first promotion alone; without promotions it is empty, and the
// description then names no amount.
std::string InvitedAward() {
    const auto& promotions = DollServiceManager::Instance()->promotionItemList;
    if (promotions.empty()) return {};
    return RewardTexts::CoinsAndPoints(RewardTexts::Parse(promotions.front().invitedAward));
}

}  // namespace

DESCRIBE(UI_Invite, FIELDS(inviteCodeRoot, txtInvitedCount, txtDesc, btnInvite), ACTIONS(Share))

void UI_Invite::OnOpenViewBefore() {
    // The invite goes out through WeChat, so the button is hidden where the app is not installed.
    btnInvite->SetActive(CallManager::Instance()->IsWXAppInstalled());
    const auto& profile = DollServiceManager::Instance()->loginResponse;
    txtInvitedCount->text = std::to_string(profile ? profile->totalInvite : 0);
    txtDesc->text = "每邀请一位好友，双方均可获得" + InvitedAward() + "\n可兑换金币和包邮券，多邀多得！";
    ShowInviteCode();
}

// User id 123 with an offset of 10000000 gives 10000123, one digit to a cell. Surplus cells or
// digits are left out, and a cell without a text is skipped.
void UI_Invite::ShowInviteCode() {
    const DollServiceManager& session = *DollServiceManager::Instance();
    const int magicNum = session.loginResponse ? session.loginResponse->inviteCodeMagicNum : 0;
    const auto digits = InviteCode::Digits(InviteCode::Of(session.loggedUserId, magicNum));
    const std::vector<Node*> cells = inviteCodeRoot->Children();
    for (size_t k = 0; k < digits.size() && k < cells.size(); ++k) {
        if (Text* digit = cells[k]->GetInChildren<Text>(true)) digit->text = std::to_string(digits[k]);
    }
}

void UI_Invite::Share() {
    // Without the system share the popup takes over; otherwise the card is captured first and
    // shared once its image path arrives.
    if (!SDKManager::Instance()->useSystemShare()) {
        UIManager::Instance()->OpenView("UI/UI_Popup_Share", Tuple::Create("Share_InvitePage"));
        return;
    }
    InviteCard::Capture(
        {this, [](const std::string& path) { CallManager::Instance()->Share_WXImage(kTimeline, path, {}); }});
}

}  // namespace morvelle
