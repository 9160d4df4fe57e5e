// The three daily tasks of the rewards popup.
#include <utility>

#include "engine/core/message_bus.h"
#include "engine/platform/analytics.h"
#include "engine/ui/button.h"
#include "frame/ui_manager.h"
#include "host/call_manager.h"
#include "host/sdk_manager.h"
#include "screens/lobby/rewards/task_template.h"
#include "screens/lobby/rewards/ui_popup_exchange.h"
#include "screens/shared/invite_card.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

constexpr int kTimeline = 1;

}  // namespace

void UI_Popup_Exchange::CheckInTask() {
    Use<Analytics>().Event("任务", "签到");
    UIManager::Instance()->OpenView("UI/UI_Popup_CheckIn");
}

void UI_Popup_Exchange::InviteTask() {
    Use<Analytics>().Event("任务", "邀请");
    if (!SDKManager::Instance()->useSystemShare()) {
        UIManager::Instance()->OpenView("UI/UI_Popup_Share", Tuple::Create("Share_InvitePage"));
        return;
    }
    InviteCard::Capture(
        {this, [](const std::string& path) { CallManager::Instance()->Share_WXImage(kTimeline, path, {}); }});
}

void UI_Popup_Exchange::DailyShareTask() {
    if (DollServiceManager::Instance()->isShared) return;
    Use<Analytics>().Event("任务", "每日分享");
    InviteCard::Capture({this, &UI_Popup_Exchange::ShareDailyPicture});
}

void UI_Popup_Exchange::ShareDailyPicture(const std::string& path) {
    Callback<> onShared;
    if (SDKManager::Instance()->useSystemShare()) {
        // The system share tells nothing of its outcome, so the reward is claimed once there is a picture
        // to share; a capture that fails claims nothing.
        ClaimDailyShare();
    } else {
        onShared = {this, &UI_Popup_Exchange::OnDailyPictureShared};
    }
    CallManager::Instance()->Share_WXImage(kTimeline, path, std::move(onShared));
}

void UI_Popup_Exchange::OnDailyPictureShared() {
    ClaimDailyShare();
    SetShareTaskOpen(false);
}

void UI_Popup_Exchange::ClaimDailyShare() {
    // One claim a day, and one at a time, whichever popup asks: the server refuses a second, and its refusal
    // would open the task again after the first had been rewarded.
    DollServiceManager& session = *DollServiceManager::Instance();
    if (session.isShared || session.IsClaimingDailyShare()) return;
    session.DailyShare({this, &UI_Popup_Exchange::OnDailyShared},
                       {this, &UI_Popup_Exchange::OnDailyShareFailed});
}

void UI_Popup_Exchange::OnDailyShared() {
    SetShareTaskOpen(false);
}

void UI_Popup_Exchange::OnDailyShareFailed(int code) {
    // The reward was not given, so the player may share again.
    SetShareTaskOpen(true);
    DollServiceManager::Instance()->HandleErrorCode(code);
}

void UI_Popup_Exchange::SetShareTaskOpen(bool open) {
    taskShare->btnAction->SetActive(open);
}

}  // namespace morvelle
