/*
 * Runs the rewards popup: its two tabs, the state of the daily tasks and the list of shop entries.
 * OnCreate wires the buttons and messages once, with the task handlers themselves in
 * reward_tasks.cpp, and OnOpenViewBefore then redraws everything from DollServiceManager. That
 * session object is the shared state: the popup keeps no copy of points, check-in or share status,
 * so each refresh reads it anew.
 */
#include "screens/lobby/rewards/ui_popup_exchange.h"

#include "engine/core/describe.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll/scroll_rect.h"
#include "engine/ui/text.h"
#include "frame/rows.h"
#include "frame/tuple.h"
#include "host/call_manager.h"
#include "screens/lobby/rewards/exchange_template.h"
#include "screens/lobby/rewards/task_template.h"
#include "screens/shared/reward_texts.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

std::string AwardText(const std::string& awardJson) {
    return RewardTexts::CoinsAndPoints(RewardTexts::Parse(awardJson));
}

}  // namespace

DESCRIBE(TaskTemplate, FIELDS(btnAction, txtDesc))
DESCRIBE(UI_Popup_Exchange,
         FIELDS(txtHeart, btnTask, btnExchange, tabTask, tabExchange, taskListScrollRect,
                exchangeListScrollRect, taskCheckIn, taskInvite, taskShare, exchangeTemplate, taskPill,
                exchangePill, chosenTabColor, otherTabColor),
         ACTIONS(OnBtnTaskClick, OnBtnExchangeClick))

void UI_Popup_Exchange::OnCreate() {
    PopupView::OnCreate();
    taskCheckIn->btnAction->onClick.Listen({this, &UI_Popup_Exchange::CheckInTask});
    taskInvite->btnAction->onClick.Listen({this, &UI_Popup_Exchange::InviteTask});
    taskShare->btnAction->onClick.Listen({this, &UI_Popup_Exchange::DailyShareTask});
    Messages().Listen("RefreshHeartCount", {this, &UI_Popup_Exchange::OnRefreshHeartCount});
    // Check-in happens in another popup, so this message is what updates the button here while
    // this popup stays open.
    Messages().Listen("CheckedIn", {this, &UI_Popup_Exchange::ShowCheckInTask});
}

void UI_Popup_Exchange::OnOpenViewBefore(const std::any& args) {
    const DollServiceManager& session = *DollServiceManager::Instance();
    DescribeTasks();
    txtHeart->text = std::to_string(session.heart);
    // Inviting and sharing both go through WeChat, so without the app their tasks are hidden and
    // only check-in is left.
    const bool withWeChat = CallManager::Instance()->IsWXAppInstalled();
    taskInvite->SetActive(withWeChat);
    taskShare->SetActive(withWeChat);
    // Arguments of another shape leave the tab selection as it was.
    if (const auto* tab = Tuple::ToTuple<int>(args)) SelectTab(tab->Item1);
    ShowCheckInTask();
    // A claim still under way also keeps the button hidden, so reopening the popup cannot offer
    // the task a second time before the server has answered; OnDailyShareFailed shows it again.
    SetShareTaskOpen(!session.isShared && !session.IsClaimingDailyShare());
    BuildShop();
}

void UI_Popup_Exchange::DescribeTasks() {
    const auto& promotions = DollServiceManager::Instance()->promotionItemList;
    // Without a promotion there are no award amounts to name, so general wording is used; this
    // return also protects the front() below.
    if (promotions.empty()) {
        taskInvite->txtDesc->text = "每邀请一位好友，你们都将获得奖励。";
        taskShare->txtDesc->text = "每日分享可获得奖励";
        return;
    }
    // Only the first promotion is described, whatever else the list holds.
    const PromotionItem& promotion = promotions.front();
    taskInvite->txtDesc->text = "每邀请一位好友，你们都将赢取" + AwardText(promotion.invitedAward) +
                                "，最多可邀请" + promotion.inviteLimit + "人。";
    taskShare->txtDesc->text = "每日分享可赢取" + AwardText(promotion.sharedAward);
}

void UI_Popup_Exchange::BuildShop() {
    exchangeTemplate->SetActive(false);
    const auto& profile = DollServiceManager::Instance()->loginResponse;
    // No login response means no entries to list, and the popup then opens without building any
    // rows.
    if (!profile) return;
    for (const ExchangeDetailItem& entry : profile->heartExchangeDetail)
        AddRow(*exchangeTemplate, std::to_string(entry.id), entry);
}

void UI_Popup_Exchange::SelectTab(int tab) {
    // An unknown number changes nothing, so there is no state in which both tabs are hidden by a
    // bad argument.
    if (tab != kTasksTab && tab != kExchangeTab) return;
    tabTask->SetActive(tab == kTasksTab);
    tabExchange->SetActive(tab == kExchangeTab);
    // Each tab button needs a text among its children, as the result is used unchecked; the pill
    // may be missing.
    const auto paint = [this](Button& button, Handle<Node>& pill, bool chosen) {
        button.node().GetInChildren<Text>()->color = chosen ? chosenTabColor : otherTabColor;
        if (pill) pill->SetActive(chosen);
    };
    paint(*btnTask, taskPill, tab == kTasksTab);
    paint(*btnExchange, exchangePill, tab == kExchangeTab);
}

void UI_Popup_Exchange::OnRefreshHeartCount(const Message&) {
    txtHeart->text = std::to_string(DollServiceManager::Instance()->heart);
}

void UI_Popup_Exchange::ShowCheckInTask() {
    taskCheckIn->btnAction->SetActive(!DollServiceManager::Instance()->isCheckedIn);
}

}  // namespace morvelle
