#include "screens/purchase/payment/ui_popup_payment.h"

#include "engine/core/engine.h"
#include "frame/game_manager.h"
#include "frame/ui_manager.h"
#include "host/call_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/purchase/delivery/ui_take_delivery_application.h"
#include "screens/purchase/payment/payment_common.h"
#include "screens/purchase/store/ui_charge.h"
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
    if (handled_ || (series_.IsRunning() && !series_.IsFallback())) return;
    const auto keeper = OrderKeeper::Instance();
    keeper->KitSaidPaid(lOrderId);
    // The kit's word outranks the fallback's own asking: a series under way goes on as that of a paid order.
    const bool asking = series_.IsRunning();
    asking ? series_.TakeKitWord() : series_.Start(lOrderId, false);
    BeginSeries("充值成功_回调", kKitPaid);
    if (!asking) Query();
    // A kit answers the last call it was given, so its word may be about an earlier order.
    keeper->AskAll(lOrderId);
}

void UI_Popup_Payment::Fallback() {
    if (handled_ || series_.IsRunning() || checking_ || lOrderId == -1) return;
    // After a fallback that found the order unsettled, a later resume asks again.
    if (payStatus != kOrdered && payStatus != kFallingBack) return;
    if (!OrderKeeper::Instance()->MayBePaid(lOrderId)) return;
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
    OrderKeeper::Instance()->Ask(series_.OrderId(), {this, &UI_Popup_Payment::OnQueryAnswer});
}

void UI_Popup_Payment::OnQueryAnswer(int status) {
    const bool fallback = series_.IsFallback();
    const OrderQuerySeries::Next next = series_.Answer(status);
    checkPayResultTimes = series_.Answered();
    switch (next) {
        case OrderQuerySeries::Next::Ignore: return;
        // The keeper has handed the settlement on already; this is for an order that it no longer held.
        case OrderQuerySeries::Next::Settled: return CheckPayResultCore(status);
        case OrderQuerySeries::Next::AskAgain:
            return Invoke(fallback ? "CheckPayResultWhenFallback" : "CheckPayResult", kQueryDelay);
        case OrderQuerySeries::Next::Exhausted: return fallback ? EndFallback() : GiveUp();
    }
}

void UI_Popup_Payment::EndFallback() {
    // Asked on its own, the popup stays for the kit's word or another try, on the vendor-kit way as well,
    // whose kit may still be open: the back key closes it.
    SetBusy(false);
    OrderKeeper::Instance()->AskAll(lOrderId);
}

void UI_Popup_Payment::GiveUp() {
    SetBusy(false);
    OrderKeeper::Instance()->AskAll(lOrderId);
    if (payType == kWeChat && GameManager::Instance()->h5) return Back(true);
    CallManager::Instance()->Tell("无法与服务器建立联系，如已成功支付，请联系客服。",
                                  {this, [this] { Back(true); }});
}

void UI_Popup_Payment::CheckPayResultCore(int status) {
    HandleResult({.orderId = lOrderId, .chargePointId = chargePointId, .payType = payType}, status);
}

void UI_Popup_Payment::OnSettled(const OrderOnItsWay& order, int status) {
    // An earlier order that failed changes nothing for the one that the player is paying now.
    if (order.orderId != lOrderId && status != 1) return;
    HandleResult(order, status);
}

void UI_Popup_Payment::HandleResult(const OrderOnItsWay& order, int status) {
    if (handled_ || status == 0) return;
    if (status == 1) OrderKeeper::ReportPaid(order);
    Conclude(status);
}

void UI_Popup_Payment::Conclude(int status) {
    handled_ = true;
    series_.Stop();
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
    // switcher; `Fallback` then asks the server itself, also when an earlier fallback found nothing yet.
    if (!paused && !series_.IsRunning() && (payStatus == kOrdered || payStatus == kFallingBack))
        Invoke("Fallback", kFallbackDelay);
}

}  // namespace morvelle
