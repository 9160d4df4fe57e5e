#pragma once

#include "frame/view_kinds.h"
#include "screens/purchase/payment/order_keeper.h"
#include "screens/purchase/payment/order_query_series.h"

namespace engine {
class Toggle;
}

namespace morvelle {

struct OrderResponse;

/// Pays for one charge point, opened with `Tuple::Create(chargePointId)`. On a channel with its own pay kit
/// the order is placed at once and the sheet never shows; otherwise the player picks WeChat or Alipay. Once
/// the kit has paid, the popup asks the server until the order is settled and tells the screen that wanted
/// the pack: the store, the lobby (first-charge pack) or the delivery request (postage).
class UI_Popup_Payment : public SheetView {
    COMPONENT(UI_Popup_Payment, SheetView)
public:
    /// Where a series of order queries stands; see `payStatus`.
    static constexpr int kIdle = -1, kOrdered = 0, kKitPaid = 1, kFailed = 2, kFallingBack = 999;

    Handle<Toggle> toggleWechatPay;
    Handle<Toggle> toggleAlipay;
    int chargePointId = -1;
    int checkPayResultTimes = 0;  ///< Order queries of the present series.
    int payStatus = kIdle;
    int lOrderId = -1;
    bool noAnimation = false;  ///< The vendor-kit way, which has no sheet to show.
    std::string payType;       ///< The pay way, as analytics name it.
    bool isH5 = false;         ///< The web pay page was started.

    void Pay();
    /// The store's receipt of the present order.
    void VerifyReceiptIAP(const std::string& receiptData);
    /// Closes only while no request runs.
    void Back(bool playAnimation) override;
    void OnPaySuccess();
    void CheckPayResult();
    void Fallback();
    void CheckPayResultWhenFallback();
    void CheckPayResultCore(int status);

    void PlayOpenAnimation(Callback<> onCompleteCallback) override;
    void PlayCloseAnimation(Callback<> onCompleteCallback) override;

protected:
    void OnOpenViewBefore(const std::any& args) override;
    void OnApplicationPause(bool paused) override;

private:
    void OrderFromVendorKit();
    void PayWithVendorKit(int orderId, const OrderResponse& answer);
    void LayOutPayWays();
    void ShowOnly(Toggle& way);
    /// Before a new order: asks about the earlier orders of this charge point that may have been paid. One
    /// that is paid is handled and ends the popup; one that is still unsettled makes the popup ask the player
    /// whether to pay again; otherwise `placeOrder` runs.
    void CheckEarlierOrders(Callback<> placeOrder);
    void AfterEarlierOrders(Callback<> placeOrder);
    void AskToPayAgain(Callback<> placeOrder);
    /// The WeChat way in the web page that the order names, for builds without the WeChat kit.
    void PayOnWeChatPage();
    void PayWithWeChat();
    void PayWithAlipay();
    void OnOrdered(int orderId, const std::string& kind);
    /// What the kits are handed to say that they took the money for the present order.
    Callback<> KitPaid() const;
    void OnOrderFailed();
    void OnKitError(int code);
    OrderKeeper::Watch WatchOfThisPopup();
    /// The server is being asked about an order whose result has not gone out yet: the popup must stay.
    bool InFlight() const;
    /// Records that a series of order queries began, by `event`; `status` is `kKitPaid` or `kFallingBack`.
    void BeginSeries(const char* event, int status);
    /// One query of the running series.
    void Query();
    void OnQueryAnswer(int status);
    void EndFallback();
    void GiveUp();
    /// Any settlement of an order that this popup placed or took over.
    void OnSettled(const OrderOnItsWay& order, int status);
    /// Hands the result of an order on, once for the popup.
    void HandleResult(const OrderOnItsWay& order, int status);
    /// Tells the screen that wanted the pack, and closes.
    void Conclude(int status);
    /// Hands the result to the screen that wanted the pack; true when that screen now owns the overlay.
    bool Deliver(int status);
    Routine VerifyLater(std::string receiptData);

    OrderQuerySeries series_;
    bool verifying_ = false;  ///< A store receipt is being checked.
    bool checking_ = false;   ///< Earlier orders are being asked about before a new one.
    bool handled_ = false;    ///< A result went out; later answers change nothing.
};

}  // namespace morvelle
