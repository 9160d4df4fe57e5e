#include "screens/purchase/payment/ui_popup_payment.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "engine/assets/json.h"
#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/core/message_bus.h"
#include "engine/platform/analytics.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "frame/date_texts.h"
#include "frame/game_manager.h"
#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "host/call_manager.h"
#include "host/sdk_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/purchase/delivery/ui_take_delivery_application.h"
#include "screens/purchase/payment/vendor_pay_info.h"
#include "screens/purchase/store/ui_charge.h"
#include "server/doll_service.h"
#include "server/doll_service_manager.h"
#include "server/records/pack_kinds.h"
#include "server/vendor_order.h"

namespace morvelle {
namespace {

constexpr float kQueryDelay = 0.5f;
constexpr int kLastQuery = 4;
constexpr float kFallbackDelay = 1.5f;
constexpr double kReceiptDelay = 0.5;
constexpr float kUpperRowY = 300;
constexpr float kLowerRowY = 180;
constexpr float kRowHeight = 120;
const char* const kWeChat = "微信支付";
const char* const kAlipay = "支付宝";
const char* const kOrderFailed = "下单失败，请稍候再试。";

/// The pay page of a web pay order: "redirectUrl" of its "data", which is an object or the text of one.
std::optional<std::string> PayPageOf(const JsonText& zqInfo) {
    try {
        Json data = ParseJson(zqInfo.text).at("data");
        if (data.is_string()) data = ParseJson(data.get<std::string>());
        const Json& url = data.at("redirectUrl");
        if (url.is_string() && !url.get<std::string>().empty()) return url.get<std::string>();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

const ChargeItem* PackOf(int chargePointId) {
    return FindPack(DollServiceManager::Instance()->chargeList, chargePointId);
}

Analytics& Tracking() {
    return Use<Analytics>();
}

}  // namespace

DESCRIBE(UI_Popup_Payment,
         FIELDS(toggleWechatPay, toggleAlipay, chargePointId, checkPayResultTimes, payStatus, lOrderId,
                noAnimation, payType, isH5),
         ACTIONS(Pay, OnPaySuccess, CheckPayResult, Fallback, CheckPayResultWhenFallback, CheckPayResultCore,
                 VerifyReceiptIAP))

void UI_Popup_Payment::OnOpenViewBefore(const std::any& args) {
    const auto* pack = Tuple::ToTuple<int>(args);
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
    noAnimation = true;
    // The kit draws its own screens; the sheet would only stand behind them.
    options->SetActive(false);
    mask->SetActive(false);
    SetBusy(true);
    DollServiceManager::Instance()->Order_Other(chargePointId, payType,
                                                {this, &UI_Popup_Payment::PayWithVendorKit},
                                                {this, [this] {
                                                     CallManager::Instance()->Tell(kOrderFailed);
                                                     SetBusy(false);
                                                     Back(true);
                                                 }});
}

void UI_Popup_Payment::PayWithVendorKit(int orderId, const OrderResponse& answer) {
    SetBusy(false);
    const ChargeItem* pack = PackOf(chargePointId);
    if (!pack) {
        // The kit needs the pack's name and price, which only a listed pack has.
        CallManager::Instance()->Tell(kOrderFailed);
        Back(true);
        return;
    }
    payStatus = kOrdered;
    lOrderId = orderId;
    const std::string kit = SDKManager::Instance()->GetChannelName();
    const VendorPayOrder order{.pack = *pack,
                               .answer = answer,
                               .orderId = orderId,
                               .openId = AccountOfLoginView().uid,
                               .payLimited = GameManager::Instance()->payLimited};
    CallManager::Instance()->Pay_Other(kit, GetOtherPayInfo(kit, order),
                                       {this, &UI_Popup_Payment::OnPaySuccess},
                                       {this, [this, kit] {
                                            payStatus = kFailed;
                                            Tracking().Event("充值失败", std::to_string(lOrderId));
                                            // The "meta" kit lets the player try again from its own screen.
                                            if (kit != "meta") Back(true);
                                        }});
}

// The WeChat and Alipay way

void UI_Popup_Payment::LayOutPayWays() {
    const auto& ways = GameManager::Instance()->payWays;
    Node& wechatRow = *toggleWechatPay->node().Parent();
    Node& alipayRow = *toggleAlipay->node().Parent();
    if (ways.size() == 1) {
        ShowOnly(ways[0] == "alipay" ? *toggleAlipay : *toggleWechatPay);
    } else if (ways.size() == 2) {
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

void UI_Popup_Payment::ShowOnly(Toggle& way) {
    Toggle& other = &way == toggleAlipay.Get() ? *toggleWechatPay : *toggleAlipay;
    way.SetOn(true);
    way.node().Parent()->AsRect()->anchoredPosition = {0, kLowerRowY};
    other.node().Parent()->SetActive(false);
    options->sizeDelta.y -= kRowHeight;
}

void UI_Popup_Payment::Pay() {
    Tracking().Event("确认充值", std::to_string(chargePointId));
    auto server = DollServiceManager::Instance();
    const Callback<int> onError{this, &UI_Popup_Payment::OnOrderFailed};
    if (toggleWechatPay->IsOn()) {
        SetBusy(true);
        if (GameManager::Instance()->h5) {
            server->Order_WXH5(chargePointId,
                               {this,
                                [this](int orderId, const JsonText& zqInfo) {
                                    const auto page = PayPageOf(zqInfo);
                                    if (!page) return OnOrderFailed();
                                    isH5 = true;
                                    OnOrdered(orderId, kWeChat);
                                    CallManager::Instance()->Pay_H5(*page,
                                                                    {this, &UI_Popup_Payment::OnPaySuccess},
                                                                    {this, &UI_Popup_Payment::OnKitError});
                                }},
                               onError);
        } else {
            server->Order_WX(chargePointId,
                             {this,
                              [this](int orderId, const std::string& wxInfo) {
                                  OnOrdered(orderId, kWeChat);
                                  CallManager::Instance()->Pay_WX(wxInfo,
                                                                  {this, &UI_Popup_Payment::OnPaySuccess},
                                                                  {this, &UI_Popup_Payment::OnKitError});
                              }},
                             onError);
        }
    } else if (toggleAlipay->IsOn()) {
        SetBusy(true);
        server->Order_Alipay(chargePointId,
                             {this,
                              [this](int orderId, const std::string& alipayInfo) {
                                  OnOrdered(orderId, kAlipay);
                                  CallManager::Instance()->Pay_Alipay(alipayInfo,
                                                                      {this, &UI_Popup_Payment::OnPaySuccess},
                                                                      {this, &UI_Popup_Payment::OnKitError});
                              }},
                             onError);
    }
}

void UI_Popup_Payment::OnOrdered(int orderId, const std::string& kind) {
    payStatus = kOrdered;
    lOrderId = orderId;
    payType = kind;
    // A new order has a result of its own.
    resultHandled_ = false;
}

void UI_Popup_Payment::OnOrderFailed() {
    CallManager::Instance()->Tell(kOrderFailed);
    SetBusy(false);
}

void UI_Popup_Payment::OnKitError(int code) {
    SetBusy(false);
    Log::Info("Pay error: {}", code);
    payStatus = kFailed;
    Tracking().Event("充值失败", std::to_string(lOrderId));
}

// The result

void UI_Popup_Payment::OnPaySuccess() {
    // A second answer of the kit, or one that comes while the fallback asks, has nothing to add.
    if (resultHandled_ || querying_) return;
    Tracking().Event("充值成功_回调", std::to_string(lOrderId));
    checkPayResultTimes = 0;
    payStatus = kKitPaid;
    querying_ = true;
    CheckPayResult();
}

void UI_Popup_Payment::CheckPayResult() {
    // A failed query is counted as one that found the order unsettled, so the series ends as it would.
    DollServiceManager::Instance()->OrderQuery(
        lOrderId, {this, [this](int status, int) { OnQueryAnswer(status, false); }},
        {this, [this](int) { OnQueryAnswer(0, false); }});
}

void UI_Popup_Payment::Fallback() {
    if (payStatus != kOrdered || lOrderId == -1 || querying_ || resultHandled_) return;
    Tracking().Event("充值成功_后台返回", std::to_string(lOrderId));
    checkPayResultTimes = 0;
    payStatus = kFallingBack;
    querying_ = true;
    CheckPayResultWhenFallback();
}

void UI_Popup_Payment::CheckPayResultWhenFallback() {
    DollServiceManager::Instance()->OrderQuery(
        lOrderId, {this, [this](int status, int) { OnQueryAnswer(status, true); }},
        {this, [this](int) { OnQueryAnswer(0, true); }});
}

void UI_Popup_Payment::OnQueryAnswer(int status, bool fallback) {
    if (resultHandled_) return;
    ++checkPayResultTimes;
    if (status != 0) {
        querying_ = false;
        if (!fallback && payStatus == kFallingBack) return;
        CheckPayResultCore(status);
        return;
    }
    if (checkPayResultTimes < kLastQuery) {
        Invoke(fallback ? "CheckPayResultWhenFallback" : "CheckPayResult", kQueryDelay);
        return;
    }
    querying_ = false;
    if (fallback) {
        SetBusy(false);
        return;
    }
    GiveUp();
}

void UI_Popup_Payment::GiveUp() {
    SetBusy(false);
    if (payType == kWeChat && GameManager::Instance()->h5) return Back(true);
    CallManager::Instance()->Tell("无法与服务器建立联系，如已成功支付，请联系客服。",
                                  {this, [this] { Back(true); }});
}

void UI_Popup_Payment::CheckPayResultCore(int status) {
    if (resultHandled_ || status == 0) return;
    resultHandled_ = true;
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
    StartRoutine(VerifyLater(receiptData));
}

Routine UI_Popup_Payment::VerifyLater(std::string receiptData) {
    co_await Seconds(kReceiptDelay);
    DollServiceManager::Instance()->VerifyReceiptIAP(
        lOrderId, receiptData, {this, &UI_Popup_Payment::OnPaySuccess}, {this, [this] {
                                                                             SetBusy(false);
                                                                             payStatus = kFailed;
                                                                         }});
}

void UI_Popup_Payment::OnApplicationPause(bool paused) {
    if (!paused && isH5 && payType == kWeChat) Invoke("Fallback", kFallbackDelay);
}

void UI_Popup_Payment::Back(bool playAnimation) {
    if (UIRoot::Instance()->isBusy()) return;
    UIViewBase::Back(playAnimation);
}

void UI_Popup_Payment::PlayOpenAnimation(Callback<> onCompleteCallback) {
    if (noAnimation) return onCompleteCallback();
    SheetView::PlayOpenAnimation(std::move(onCompleteCallback));
}

void UI_Popup_Payment::PlayCloseAnimation(Callback<> onCompleteCallback) {
    if (noAnimation) return onCompleteCallback();
    SheetView::PlayCloseAnimation(std::move(onCompleteCallback));
}

}  // namespace morvelle
