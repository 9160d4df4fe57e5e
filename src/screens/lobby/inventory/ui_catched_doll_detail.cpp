/*
 * Shows one caught doll and exchanges it for coins. Opening the view stores the shared record and
 * draws it, with the status deciding which buttons work. An exchange runs from either button
 * through a confirmation to the server, and only its success changes the record and locks the
 * buttons. Since the record is shared with whoever opened the view, the new status is seen there
 * too.
 */
#include "screens/lobby/inventory/ui_catched_doll_detail.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/message_bus.h"
#include "engine/platform/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/date_texts.h"
#include "frame/game_manager.h"
#include "frame/tuple.h"
#include "host/call_manager.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(UI_CatchedDollDetail,
         FIELDS(imgMain, txtName, txtDateTime, txtCatchId, txtExchangeGold, txtStatus, btnExchange,
                btnExchange2, btnTakeDeliverty, info3),
         ACTIONS(ExchangeDoll))

namespace {

constexpr int kStored = 1;
constexpr int kExchanged = 4;
constexpr const char* kStatusLine = "当前状态：";

}  // namespace

void UI_CatchedDollDetail::OnCreate() {
    UIViewBase::OnCreate();
    btnExchange->onClick.Listen({this, &UI_CatchedDollDetail::ExchangeDoll});
    btnExchange2->onClick.Listen({this, &UI_CatchedDollDetail::ExchangeDoll});
}

// Compares midnights, so the hour of the catch does not matter: caught at 23:50 on the 1st and
// viewed at 00:10 on the 3rd counts as 2 days, and 15 storage days leave 13.
int UI_CatchedDollDetail::DaysLeft(DateTime caught, DateTime today, int storageDays) {
    // Half a day is added before dividing because local midnights can lie an hour more or less
    // apart when the clocks change. A gap of 47 hours gives (47 + 12) / 24 = 2, where 47 / 24
    // alone would give 1.
    const std::int64_t days = (today.LocalMidnight().unixMilliseconds -
                               caught.LocalMidnight().unixMilliseconds + DateTime::kDayMilliseconds / 2) /
                              DateTime::kDayMilliseconds;
    return std::max(0, storageDays - static_cast<int>(days));
}

void UI_CatchedDollDetail::OnOpenViewBefore(const std::any& args) {
    const auto* opened = Tuple::ToTuple<std::shared_ptr<CatchHistoryItem>>(args);
    // Arguments of another type, or an empty record, leave the view and its data as they were.
    if (!opened || !opened->Item1) return;
    data = opened->Item1;
    txtName->text = data->name;
    txtDateTime->text = DateText::ToSecond(data->date);
    txtCatchId->text = "游戏编号：" + std::to_string(data->id);
    txtExchangeGold->text = "可兑换金币：" + std::to_string(data->canExchangeGold);
    info3->text = fmt::format("物品寄存时间为{}天，期间未申请提货，系统将自动为您兑换成相应价值的金币。",
                              GameManager::Instance()->autoExchangeDays);
    ShowStatus();
    NetworkAssetsManager::ShowIn(*imgMain, DollServiceManager::Instance()->GetFullPath(data->image));
}

// Starts the line afresh, then appends the wording for the status. The stored case turns back on
// all that ShowExchanged turns off, which matters when the view goes from an exchanged doll to a
// stored one.
void UI_CatchedDollDetail::ShowStatus() {
    txtStatus->text = kStatusLine;
    switch (data->status) {
        case kStored: {
            const int left =
                DaysLeft(data->date, Time().Calendar(), GameManager::Instance()->autoExchangeDays);
            txtStatus->text += fmt::format("寄存中<color=\"#FF2D55FF\">（剩余{}天）</color>", left);
            btnExchange->interactable = true;
            btnTakeDeliverty->interactable = true;
            btnExchange2->SetActive(true);
            break;
        }
        case 4:
        case 5:
            txtStatus->text += "已兑换";
            ShowExchanged();
            break;
        default: Log::Info("Unexpected status!"); break;
    }
}

void UI_CatchedDollDetail::ShowExchanged() {
    btnExchange->interactable = false;
    btnTakeDeliverty->interactable = false;
    btnExchange2->SetActive(false);
}

// Asks for confirmation first; nothing is sent to the server unless the positive button is chosen.
void UI_CatchedDollDetail::ExchangeDoll() {
    if (!data) return;
    Use<Analytics>().Event("兑换金币");
    CallManager::Instance()->Alert("提示", "确认兑换吗？", "是", "否",
                                   {this, [this](int which) {
                                        if (which == CallManager::kPositive) Exchange();
                                    }});
}

// The screen stays busy until one of the two callbacks runs. After a failure the record and the
// buttons are unchanged, so the player can try again.
void UI_CatchedDollDetail::Exchange() {
    SetBusy(true);
    DollServiceManager::Instance()->ExchangeDoll(data->id,
                                                 {this,
                                                  [this](int) {
                                                      SetBusy(false);
                                                      Messages().Send("RefreshCoinCount");
                                                      Messages().Send("ExchangeDollSuccess");
                                                      // Written into the shared record, so the inventory
                                                      // tile holding it reads the exchanged status as
                                                      // well.
                                                      data->status = kExchanged;
                                                      // Built anew rather than appended, because the text
                                                      // still holds the storage wording with the days
                                                      // left.
                                                      txtStatus->text = std::string(kStatusLine) + "已兑换";
                                                      ShowExchanged();
                                                  }},
                                                 {this, [this](int) {
                                                      SetBusy(false);
                                                      CallManager::Instance()->Tell("兑换失败");
                                                  }});
}

}  // namespace morvelle
