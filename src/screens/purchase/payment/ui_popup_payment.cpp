/*
 * Takes one charge point from the wish to pay to a running pay kit: it asks about earlier orders,
 * has the server place a new one, records that with the order keeper and starts the kit. A vendor
 * kit goes through these steps as soon as the popup opens, while the sheet waits for Pay. The kits
 * answer through KitPaid, which leads to OnPaySuccess and the server queries, or through
 * OnKitError. The overlay stays up across these callbacks, so a path that gives up must lower it
 * before Back can close the popup. OnOrdered has to run before KitPaid, which reads lOrderId.
 */
#include "screens/purchase/payment/ui_popup_payment.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/json.h"
#include "engine/core/describe.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "frame/game_manager.h"
#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "host/call_manager.h"
#include "host/sdk_manager.h"
#include "screens/purchase/payment/payment_common.h"
#include "screens/purchase/payment/vendor_pay_info.h"
#include "server/doll_service_manager.h"
#include "server/vendor_order.h"

namespace morvelle {
using namespace payment;

namespace {

// The two rows lie one row height apart, 300 - 180 = 120, and a hidden row takes the same 120 off
// the sheet, so these three numbers have to change together.
constexpr float kUpperRowY = 300;
constexpr float kLowerRowY = 180;
constexpr float kRowHeight = 120;
const char* const kAlipay = "支付宝";
const char* const kOrderFailed = "下单失败，请稍候再试。";
const char* const kPayAgainQuestion = "上一笔付款尚未到账，如已支付，请稍候再试。仍要重新支付吗？";

/// The pay page of a web pay order: "redirectUrl" of its "data", which is an object or the text of one.
std::optional<std::string> PayPageOf(const JsonText& zqInfo) {
    // A missing member makes at() throw, and the catch below turns that into the same empty result
    // as an unusable address, so the caller has one failure to handle.
    try {
        Json data = ParseJson(zqInfo.text).at("data");
        // The inner object may come as a string, as in {"data": "{\"redirectUrl\": \"x\"}"}, and
        // needs a second parse before its members can be read.
        if (data.is_string()) data = ParseJson(data.get<std::string>());
        const Json& url = data.at("redirectUrl");
        if (url.is_string() && !url.get<std::string>().empty()) return url.get<std::string>();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

// Fallback, CheckPayResult and CheckPayResultWhenFallback are also scheduled through Invoke by
// their names as text, so renaming one here means changing that text too.
DESCRIBE(UI_Popup_Payment,
         FIELDS(toggleWechatPay, toggleAlipay, chargePointId, checkPayResultTimes, payStatus, lOrderId,
                noAnimation, payType, isH5),
         ACTIONS(Pay, OnPaySuccess, CheckPayResult, Fallback, CheckPayResultWhenFallback, CheckPayResultCore,
                 VerifyReceiptIAP))

void UI_Popup_Payment::OnOpenViewBefore(const std::any& args) {
    const auto* pack = Tuple::ToTuple<int>(args);
    // Opening without an int tuple leaves -1, which stands for no charge point.
    chargePointId = pack ? pack->Item1 : -1;
    isH5 = false;
    if (SDKManager::Instance()->useSDKPay()) {
        OrderFromVendorKit();
    } else {
        noAnimation = false;
        LayOutPayWays();
        payStatus = kIdle;
    }
}

// The vendor-kit way

void UI_Popup_Payment::OrderFromVendorKit() {
    payType = SDKManager::Instance()->GetPayPlatform();
    // Besides skipping both animations, this flag tells AskToPayAgain that a "no" has to close the
    // popup.
    noAnimation = true;
    // The kit draws its own screens; the sheet would only stand behind them. The mask stays, unseen, so that
    // nothing below takes a tap while the payment is under way.
    options->SetActive(false);
    mask->color = mask->color.WithAlpha(0);
    SetBusy(true);
    // Opening the popup is this way's press of pay.
    CheckEarlierOrders({this, [this] {
                            DollServiceManager::Instance()->Order_Other(
                                chargePointId, payType, {this, &UI_Popup_Payment::PayWithVendorKit},
                                {this, [this] {
                                     CallManager::Instance()->Tell(kOrderFailed);
                                     // Back does nothing while the overlay is up, so the overlay
                                     // has to come down first.
                                     SetBusy(false);
                                     Back(true);
                                 }});
                        }});
}

// Runs once the server has placed the order. When the pack is not listed it returns before
// OnOrdered, so the keeper never records an order for which no kit was started.
void UI_Popup_Payment::PayWithVendorKit(int orderId, const OrderResponse& answer) {
    const ChargeItem* pack = PackOf(chargePointId);
    if (!pack) {
        // The kit needs the pack's name and price, which only a listed pack has.
        SetBusy(false);
        CallManager::Instance()->Tell(kOrderFailed);
        Back(true);
        return;
    }
    // Sets lOrderId, which KitPaid below binds into the callback that the kit receives.
    OnOrdered(orderId, payType);
    const std::string kit = SDKManager::Instance()->GetChannelName();
    // The order holds references to the pack and the answer, so it must not outlive this call;
    // GetOtherPayInfo turns it into text before the function returns.
    const VendorPayOrder order{.pack = *pack,
                               .answer = answer,
                               .orderId = orderId,
                               .openId = SignedInVendorAccount().uid,
                               .payLimited = GameManager::Instance()->payLimited};
    // OnKitError lowers the overlay first, without which the Back that follows would be refused.
    const Callback<int> onError{this, [this, kit](int code) {
                                    OnKitError(code);
                                    // The "meta" kit lets the player try again from its own screen.
                                    if (kit != "meta") Back(true);
                                }};
    // The overlay stays up, as on the other ways, until the kit answers or the order's result is in.
    CallManager::Instance()->Pay_Other(kit, GetOtherPayInfo(kit, order), KitPaid(), onError);
}

// The WeChat and Alipay way

void UI_Popup_Payment::LayOutPayWays() {
    // One entry shows a single row, two entries set the order of both rows, and any other count,
    // zero included, keeps the rows as they are unless the WeChat app is absent.
    const auto& ways = GameManager::Instance()->payWays;
    Node& wechatRow = *toggleWechatPay->node().Parent();
    Node& alipayRow = *toggleAlipay->node().Parent();
    if (ways.size() == 1) {
        ShowOnly(ways[0] == "alipay" ? *toggleAlipay : *toggleWechatPay);
    } else if (ways.size() == 2) {
        // Only the first entry is read: it is preselected and gets the upper row at 300, and the
        // other way gets the lower one at 180.
        const bool alipayFirst = ways[0] == "alipay";
        (alipayFirst ? toggleAlipay : toggleWechatPay)->SetOn(true);
        (alipayFirst ? alipayRow : wechatRow).AsRect()->anchoredPosition = {0, kUpperRowY};
        (alipayFirst ? wechatRow : alipayRow).AsRect()->anchoredPosition = {0, kLowerRowY};
    } else if (!CallManager::Instance()->IsWXAppInstalled()) {
        toggleAlipay->SetOn(true);
        wechatRow.SetActive(false);
        options->sizeDelta.y -= kRowHeight;
    }
}

// Finds the way to hide by comparing addresses, moves the remaining row to the lower place and
// shortens the sheet by the hidden row.
void UI_Popup_Payment::ShowOnly(Toggle& way) {
    Toggle& other = &way == toggleAlipay.Get() ? *toggleWechatPay : *toggleAlipay;
    way.SetOn(true);
    way.node().Parent()->AsRect()->anchoredPosition = {0, kLowerRowY};
    other.node().Parent()->SetActive(false);
    options->sizeDelta.y -= kRowHeight;
}

// Raises the overlay before anything is asked, so it covers the check of earlier orders as well as
// the order itself. With neither toggle on, only the analytics event goes out.
void UI_Popup_Payment::Pay() {
    // An order whose result is still to come is not replaced by another.
    if (InFlight() || checking_ || handled_) return;
    Tracking().Event("确认充值", std::to_string(chargePointId));
    if (toggleWechatPay->IsOn()) {
        SetBusy(true);
        CheckEarlierOrders(
            {this, [this] { GameManager::Instance()->h5 ? PayOnWeChatPage() : PayWithWeChat(); }});
    } else if (toggleAlipay->IsOn()) {
        SetBusy(true);
        CheckEarlierOrders({this, &UI_Popup_Payment::PayWithAlipay});
    }
}

void UI_Popup_Payment::CheckEarlierOrders(Callback<> placeOrder) {
    const auto keeper = OrderKeeper::Instance();
    // Adopting comes before asking, so that a settlement found by the queries already reaches
    // OnSettled of this popup.
    const std::vector<int> earlier = keeper->OpenOrders(chargePointId);
    // This popup now hears of them, and hands their result on as that of its own order.
    for (const int orderId : earlier) keeper->Adopt(orderId, WatchOfThisPopup());
    // Goes up before AskEach, so that the callback always finds it set and clears it; while it is
    // set, Back and Pay are refused.
    checking_ = true;
    keeper->AskEach(earlier, {this, [this, placeOrder] {
                                  checking_ = false;
                                  AfterEarlierOrders(placeOrder);
                              }});
}

void UI_Popup_Payment::AfterEarlierOrders(Callback<> placeOrder) {
    // An earlier order was found paid during the asking and has concluded the popup; going on
    // would charge the player a second time.
    if (handled_) return;
    const auto keeper = OrderKeeper::Instance();
    // Postage that the server settled as paid, reported then, is what the delivery waits for.
    if (keeper->PaidPostage(chargePointId) != -1) return Conclude(1);
    // Read afresh, because the answers may have settled some of the orders listed before the
    // asking.
    const auto earlier = keeper->OpenOrders(chargePointId);
    const bool mayBePaid =
        std::ranges::any_of(earlier, [&keeper](int orderId) { return keeper->MayBePaid(orderId); });
    // A single order that may be paid is enough to put the question; with none, the new order is
    // placed without one.
    mayBePaid ? AskToPayAgain(placeOrder) : placeOrder();
}

void UI_Popup_Payment::AskToPayAgain(Callback<> placeOrder) {
    CallManager::Instance()->Alert("提示", kPayAgainQuestion, "确定", "取消",
                                   {this, [this, placeOrder](int which) {
                                        // An answer of -1 means paying again; any other value
                                        // counts as a no. PaidAnewOver is given just the charge
                                        // point, so it runs while the new order is not yet
                                        // recorded under it.
                                        if (which == -1) {
                                            // An order that nobody paid is never settled; asked about it at
                                            // every purchase, the player would have no end of the question.
                                            OrderKeeper::Instance()->PaidAnewOver(chargePointId);
                                            return placeOrder();
                                        }
                                        SetBusy(false);
                                        // The vendor-kit way has no sheet to stay on.
                                        if (noAnimation) Back(true);
                                    }});
}

// The page address is checked before OnOrdered, so an answer without one ends like a refused order
// and leaves payStatus and lOrderId untouched.
void UI_Popup_Payment::PayOnWeChatPage() {
    DollServiceManager::Instance()->Order_WXH5(
        chargePointId,
        {this,
         [this](int orderId, const JsonText& zqInfo) {
             const auto page = PayPageOf(zqInfo);
             if (!page) return OnOrderFailed();
             isH5 = true;
             OnOrdered(orderId, kWeChat);
             CallManager::Instance()->Pay_H5(*page, KitPaid(), {this, &UI_Popup_Payment::OnKitError});
         }},
        {this, &UI_Popup_Payment::OnOrderFailed});
}

// The order text from the server goes to the kit unchanged. OnOrdered comes first so that KitPaid
// is bound to this order and not to the one before.
void UI_Popup_Payment::PayWithWeChat() {
    DollServiceManager::Instance()->Order_WX(
        chargePointId,
        {this,
         [this](int orderId, const std::string& wxInfo) {
             OnOrdered(orderId, kWeChat);
             CallManager::Instance()->Pay_WX(wxInfo, KitPaid(), {this, &UI_Popup_Payment::OnKitError});
         }},
        {this, &UI_Popup_Payment::OnOrderFailed});
}

void UI_Popup_Payment::PayWithAlipay() {
    DollServiceManager::Instance()->Order_Alipay(chargePointId,
                                                 {this,
                                                  [this](int orderId, const std::string& alipayInfo) {
                                                      OnOrdered(orderId, kAlipay);
                                                      CallManager::Instance()->Pay_Alipay(
                                                          alipayInfo, KitPaid(),
                                                          {this, &UI_Popup_Payment::OnKitError});
                                                  }},
                                                 {this, &UI_Popup_Payment::OnOrderFailed});
}

// The common step of all pay ways between the server's answer and the kit. From here on payStatus
// is kOrdered, which lets a return to the app start the fallback queries.
void UI_Popup_Payment::OnOrdered(int orderId, const std::string& kind) {
    payStatus = kOrdered;
    lOrderId = orderId;
    // On the vendor-kit way `kind` refers to payType itself, so this assigns the string to itself
    // and changes nothing.
    payType = kind;
    OrderKeeper::Instance()->Placed({.orderId = orderId, .chargePointId = chargePointId, .payType = kind},
                                    WatchOfThisPopup());
}

// The kit's word starts the queries, while a settlement ends them; OnSettled ignores a failed
// order other than the present one.
OrderKeeper::Watch UI_Popup_Payment::WatchOfThisPopup() {
    return {.onKitPaid = {this, &UI_Popup_Payment::OnPaySuccess},
            .onSettled = {this, &UI_Popup_Payment::OnSettled}};
}

// The order id is fixed when this is called, so a kit's late answer still speaks of the order it
// was started for.
Callback<> UI_Popup_Payment::KitPaid() const {
    return OrderKeeper::Instance()->KitPaidCallback(lOrderId);
}

// The sheet stays open with the overlay down, so the player can press pay again.
void UI_Popup_Payment::OnOrderFailed() {
    CallManager::Instance()->Tell(kOrderFailed);
    SetBusy(false);
}

// With kFailed set, a later return to the app no longer starts the fallback, which accepts only
// kOrdered and kFallingBack. The kit's code is just logged.
void UI_Popup_Payment::OnKitError(int code) {
    SetBusy(false);
    Log::Info("Pay error: {}", code);
    payStatus = kFailed;
    OrderKeeper::Instance()->KitSaidFailed(lOrderId);
    Tracking().Event("充值失败", std::to_string(lOrderId));
}

// A result that went out overrides the flags, so Conclude can close the popup even while a receipt
// check is pending. A kit that is merely open does not count.
bool UI_Popup_Payment::InFlight() const {
    return !handled_ && (series_.IsRunning() || verifying_ || checking_);
}

// A refused call is dropped, not postponed, so callers lower the overlay first. Deliver goes to
// UIViewBase::Back directly where another screen holds the overlay.
void UI_Popup_Payment::Back(bool playAnimation) {
    if (UIRoot::Instance()->isBusy() || InFlight()) return;
    UIViewBase::Back(playAnimation);
}

void UI_Popup_Payment::PlayOpenAnimation(Callback<> onCompleteCallback) {
    // The callback still has to run, as it is what reports the opening as complete.
    if (noAnimation) return onCompleteCallback();
    SheetView::PlayOpenAnimation(std::move(onCompleteCallback));
}

void UI_Popup_Payment::PlayCloseAnimation(Callback<> onCompleteCallback) {
    if (noAnimation) return onCompleteCallback();
    SheetView::PlayCloseAnimation(std::move(onCompleteCallback));
}

}  // namespace morvelle
