/*
 * Opens payment orders, follows them up and passes payment data between the host and the server.
 * The order methods start from `NewOrder`, differ in the platform text, and hand back the order's
 * id, most of them with payment data from the answer. The caller can later give that id to
 * `OrderQuery`, which also brings in the new balances.
 */
#include "host/sdk_manager.h"
#include "server/calls/call_pattern.h"
#include "server/vendor_order.h"

namespace morvelle {

OrderRequest DollServiceManager::NewOrder(int chargeId, const std::string& platform) const {
    // `loginResponse` is tested because the order is built before `Call` runs, so no session check
    // has been made yet.
    return {.userName = loginResponse ? loginResponse->name : "",
            .chargeId = chargeId,
            .platform = platform,
            .trade_type = "APP",
            .openid = ""};
}

HttpHandle DollServiceManager::Order_Other(int chargeId, const std::string& platform,
                                           Callback<int, const OrderResponse&> callback, OnError onError) {
    OrderRequest request = NewOrder(chargeId, platform);
    // Must come before `Call`, which takes the request by value: a later change would not be sent.
    NameVendorAccount(request, SDKManager::Instance()->GetChannelName(), SignedInVendorAccount());
    return Call(__func__, request, onError,
                [=](const auto& response) { callback(response.orderId, response); });
}

HttpHandle DollServiceManager::Order_Apple(int chargeId, Callback<int> callback, OnError onError) {
    return Call(__func__, NewOrder(chargeId, "ApplePay"), onError,
                [=](const auto& response) { callback(response.orderId); });
}

HttpHandle DollServiceManager::Order_WX(int chargeId, Callback<int, const std::string&> callback,
                                        OnError onError) {
    return Call(__func__, NewOrder(chargeId, "WeiXin"), onError, [=](const auto& response) {
        // Absent members are written as null instead of being left out of the text.
        callback(response.orderId, ToJson(response.wxInfo, AbsentMembers::WriteNull));
    });
}

HttpHandle DollServiceManager::Order_Alipay(int chargeId, Callback<int, const std::string&> callback,
                                            OnError onError) {
    return Call(__func__, NewOrder(chargeId, "Alipay"), onError, [=](const auto& response) {
        callback(response.orderId, ToJson(response.alipayInfo, AbsentMembers::WriteNull));
    });
}

HttpHandle DollServiceManager::Order_WXH5(int chargeId, Callback<int, const JsonText&> callback,
                                          OnError onError) {
    // `zqInfo` is passed on as `JsonText`, without the conversion that `Order_WX` makes.
    return Call(__func__, NewOrder(chargeId, "DiD5Uve"), onError,
                [=](const auto& response) { callback(response.orderId, response.zqInfo); });
}

HttpHandle DollServiceManager::OrderQuery(int orderId, Callback<int, int> callback, OnError onError) {
    return Call(__func__, OrderQueryRequest{.orderId = orderId}, onError, [=, this](const auto& response) {
        // Stored before `callback` runs, and announced by `Send` after it. With 100 coins and a
        // `gold` of 160, the callback gets 160, then "RefreshCoinCount" goes out; an unchanged
        // diamond count sends nothing.
        coin = response.gold;
        diamond = response.diamond;
        // A paid pack may hold coupons, which the answer does not count.
        if (response.status == 1) GetFreeMailStamps({});
        // Runs for any status, so the caller must look at it to tell whether the order is paid.
        callback(response.status, response.gold);
    });
}

HttpHandle DollServiceManager::VerifyReceiptIAP(int orderId, const std::string& receiptData,
                                                Callback<> callback, OnError onError) {
    const VerifyReceiptIAPRequest request{.orderId = orderId, .receiptData = receiptData};
    return Call(__func__, request, onError, Acknowledge(callback));
}

HttpHandle DollServiceManager::FillMetaOrder(const std::string& fillInfo,
                                             Callback<const std::string&> callback, OnError onError) {
    const auto request = ReadMetaOrder(fillInfo, SignedInVendorAccount());
    // Nothing is sent, and the caller hears `networkErrorCode` in the next frame, after this
    // method has returned.
    if (!request) return Refuse(__func__, "the host's order is not a JSON object", onError);
    return Call(__func__, *request, onError,
                [=](const auto& response) { callback(Indented(response.afterFill)); });
}

}  // namespace morvelle
