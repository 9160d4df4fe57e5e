/*
 * Checks a friend's invite code locally, sends it to the server and locks the form once the reward
 * is granted. A profile that already has an inviter locks the form as soon as the view opens.
 */
#include "screens/lobby/invite/ui_invite_code.h"

#include "engine/core/describe.h"
#include "engine/ui/button.h"
#include "engine/ui/controls/input_field.h"
#include "host/call_manager.h"
#include "screens/lobby/invite/invite_code.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(UI_InviteCode, FIELDS(inputFetchCode, btn), ACTIONS(Submit))

void UI_InviteCode::OnOpenViewBefore() {
    const auto& profile = DollServiceManager::Instance()->loginResponse;
    if (profile && profile->inviter > 0) Lock();
}

void UI_InviteCode::Lock() {
    btn->interactable = false;
    inputFetchCode->interactable = false;
    inputFetchCode->SetText("您已获得奖励，快去邀请别人吧。");
}

// The player's own code is tested before the range, so that it gets its own message. A code below
// the offset would mean a negative user id: with an offset of 1000, 999 is refused and 1000
// passes.
std::string UI_InviteCode::CheckCode(const std::optional<int>& code) const {
    if (!code) return "邀请码错误。";
    const DollServiceManager& session = *DollServiceManager::Instance();
    const int magicNum = session.loginResponse ? session.loginResponse->inviteCodeMagicNum : 0;
    if (*code == InviteCode::Of(session.loggedUserId, magicNum)) return "您不能邀请自己。";
    if (*code < magicNum || *code >= InviteCode::kCodeRange) return "邀请码错误。";
    return {};
}

void UI_InviteCode::Submit() {
    const std::string typed = inputFetchCode->GetText();
    const std::optional<int> code = InviteCode::Parse(typed);
    if (const std::string fault = CheckCode(code); !fault.empty()) {
        CallManager::Instance()->Tell(fault);
        return;
    }
    SetBusy(true);
    // The server receives the text as typed, while the parsed number is kept for OnRewarded.
    DollServiceManager::Instance()->UseInviteCode(typed, {this, [this, value = *code] { OnRewarded(value); }},
                                                  {this, [this] {
                                                       SetBusy(false);
                                                       CallManager::Instance()->Tell("获取邀请奖励失败。");
                                                   }});
}

void UI_InviteCode::OnRewarded(int code) {
    SetBusy(false);
    CallManager::Instance()->Tell("获取邀请奖励成功。");
    // Turns the code back into the inviter's user id, so 1042 with an offset of 1000 stores 42.
    // With the profile updated, the next opening finds the inviter and locks the form without a
    // new login.
    if (const auto& profile = DollServiceManager::Instance()->loginResponse)
        profile->inviter = code - profile->inviteCodeMagicNum;
    Lock();
}

}  // namespace morvelle
