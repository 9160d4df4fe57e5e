#include "screens/purchase/payment/ui_popup_payment.h"

#include <fmt/core.h>

#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "frame/date_texts.h"
#include "frame/game_manager.h"
#include "frame/ui_manager.h"
#include "host/call_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/purchase/delivery/ui_take_delivery_application.h"
#include "screens/purchase/payment/payment_common.h"
#include "screens/purchase/store/ui_charge.h"
#include "server/doll_service.h"
#include "server/doll_service_manager.h"
#include "server/records/pack_kinds.h"

// What the popup does once an order is placed: it asks the server until the order is settled and hands the
// result on.
namespace morvelle {
using namespace payment;

namespace {

constexpr float kQueryDelay = 0.5f;
constexpr float kFallbackDelay = 1.5f;
constexpr double kReceiptDelay = 0.5;

}  // namespace

void UI_Popup_Payment::OnPaySuccess() {
    if (Handled() || (series_.IsRunning() && !series_.IsFallback())) return;
    NotePaidPostage();
    // The kit's word outranks the fallback's own asking: a series under way goes on as that of a paid order.
    const bool asking = series_.IsRunning();
    asking ? series_.TakeKitWord() : series_.Start(lOrderId, false);
    BeginSeries("充值成功_回调", kKitPaid);
    if (!asking) Query();
}

void UI_Popup_Payment::Fallback() {
    if (payStatus != kOrdered || lOrderId == -1) return;
    series_.Start(lOrderId, true);
    BeginSeries("充值成功_后台返回", kFallingBack);
    Query();
}

void UI_Popup_Payment::BeginSeries(const char* event, int status) {
    Tracking().Event(event, std::to_string(lOrderId));
    checkPayResultTimes = 0;
    payStatus = status;
}

void UI_Popup_Payment::CheckPayResult() {
    Query();
}

void UI_Popup_Payment::CheckPayResultWhenFallback() {
    Query();
}

void UI_Popup_Payment::Query() {
    if (!series_.IsRunning()) return;
    // A failed query is counted as one that found the order unsettled, so the series ends as it would.
    DollServiceManager::Instance()->OrderQuery(series_.OrderId(),
                                               {this, [this](int status, int) { OnQueryAnswer(status); }},
                                               {this, [this](int) { OnQueryAnswer(0); }});
}

void UI_Popup_Payment::OnQueryAnswer(int status) {
    const bool fallback = series_.IsFallback();
    const OrderQuerySeries::Next next = series_.Answer(status);
    checkPayResultTimes = series_.Answered();
    switch (next) {
        case OrderQuerySeries::Next::Ignore: return;
        case OrderQuerySeries::Next::Settled: return CheckPayResultCore(status);
        case OrderQuerySeries::Next::AskAgain:
            return Invoke(fallback ? "CheckPayResultWhenFallback" : "CheckPayResult", kQueryDelay);
        case OrderQuerySeries::Next::Exhausted: return fallback ? EndFallback() : GiveUp();
    }
}

void UI_Popup_Payment::EndFallback() {
    SetBusy(false);
    // Asked on its own, the sheet stays for the kit's word or another try; the vendor-kit way has no sheet.
    if (noAnimation) Back(true);
}

void UI_Popup_Payment::GiveUp() {
    SetBusy(false);
    if (payType == kWeChat && GameManager::Instance()->h5) return Back(true);
    CallManager::Instance()->Tell("无法与服务器建立联系，如已成功支付，请联系客服。",
                                  {this, [this] { Back(true); }});
}

void UI_Popup_Payment::CheckPayResultCore(int status) {
    if (Handled() || status == 0) return;
    handledOrder_ = lOrderId;
    if (status == 1) ReportPaid();
    if (!Deliver(status)) SetBusy(false);
    Back(true);
}

bool UI_Popup_Payment::Deliver(int status) {
    const PackKind kind = KindOfPack(chargePointId);
    const bool paid = status == 1;
    if (kind == PackKind::Postage) {
        auto* request = UIManager::Instance()->GetView<UI_TakeDeliveryApplication>();
        if (paid && request) {
            request->DoFetch();
            // The delivery request now holds the overlay while it sends the order, so this closes regardless.
            UIViewBase::Back(true);
            return true;
        }
        if (!paid) CallManager::Instance()->Tell("充值失败");
        return false;
    }
    auto* store = UIManager::Instance()->GetView<UI_Charge>();
    if (kind == PackKind::FirstCharge && !store) {
        SetBusy(false);
        if (UI_Home* lobby = UIManager::Instance()->GetView<UI_Home>()) lobby->OnPaySuccess(status);
        return false;
    }
    if (kind != PackKind::Unlisted && store) store->OnPaySuccess(status);
    return false;
}

void UI_Popup_Payment::NotePaidPostage() const {
    if (KindOfPack(chargePointId) != PackKind::Postage) return;
    const auto server = DollServiceManager::Instance();
    server->paidPostageOrderId = lOrderId;
    server->paidPostageChargePointId = chargePointId;
}

void UI_Popup_Payment::ReportPaid() {
    const ChargeItem* pack = PackOf(chargePointId);
    if (!pack) return;
    const auto server = DollServiceManager::Instance();
    const std::string order = std::to_string(lOrderId);
    const std::string user = std::to_string(server->loggedUserId);
    Tracking().Event("充值成功_服务器",
                     fmt::format("{0} | {1} | {2} | {3} | {4} | {5} | {6} | {7}", order, user,
                                 DollService::Instance()->channel, pack->id, pack->name, pack->price,
                                 DateText::ToSecond(Time().Calendar()), payType));
    const bool coins =
        KindOfPack(pack->id) == PackKind::FirstCharge || KindOfPack(pack->id) == PackKind::Coin;
    const Analytics::OrderItem item{.itemId = std::to_string(pack->id),
                                    .category = coins ? "娃娃币充值" : "邮费",
                                    .name = pack->name,
                                    .unitPrice = pack->price,
                                    .count = 1};
    Tracking().OrderPaid(user, payType,
                         {.orderId = order, .amount = pack->price, .currency = "CNY", .items = {item}});
}

// The store's receipt, and coming back from the web pay page

void UI_Popup_Payment::VerifyReceiptIAP(const std::string& receiptData) {
    verifying_ = true;
    StartRoutine(VerifyLater(receiptData));
}

Routine UI_Popup_Payment::VerifyLater(std::string receiptData) {
    co_await Seconds(kReceiptDelay);
    DollServiceManager::Instance()->VerifyReceiptIAP(lOrderId, receiptData,
                                                     {this,
                                                      [this] {
                                                          verifying_ = false;
                                                          OnPaySuccess();
                                                      }},
                                                     {this, [this] {
                                                          verifying_ = false;
                                                          SetBusy(false);
                                                          payStatus = kFailed;
                                                      }});
}

void UI_Popup_Payment::OnApplicationPause(bool paused) {
    // Whichever kit took the player away, they may come back without its answer, as through the task
    // switcher; `Fallback` then asks the server itself.
    if (!paused && payStatus == kOrdered) Invoke("Fallback", kFallbackDelay);
}

}  // namespace morvelle
