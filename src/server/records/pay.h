#pragma once

#include "server/records/reward.h"

// Packs on sale, and the orders that buy them.
namespace morvelle {

/// The first `ChargeItem::id` of each kind of pack. A kind runs to the end of its thousand.
inline constexpr int FirstChargePack = 1000;
inline constexpr int CoinPack = 1001;
inline constexpr int PostagePack = 2000;
inline constexpr int DiamondPack = 3000;
inline constexpr int DayPack = 9000;

struct ChargeItem {
    int id = 0;
    std::string name;
    int price = 0;     ///< In fen.
    std::string desc;  ///< For postage, a pattern that matches the start of the provinces it serves.
    std::string desc1;
    std::string desc2;
    std::vector<Reward> content;
    RECORD(ChargeItem, id, name, price, desc, desc1, desc2, content)
};

/// Handed on to the pay kit, which is told of an absent member as null.
struct WXInfo {
    std::optional<std::string> partnerId;
    std::optional<std::string> prepayId;
    std::optional<std::string> nonceStr;
    std::optional<std::string> timestamp;
    std::optional<std::string> sign;
    RECORD(WXInfo, partnerId, prepayId, nonceStr, timestamp, sign)
};

struct AlipayInfo {
    std::optional<std::string> orderString;
    RECORD(AlipayInfo, orderString)
};

struct VivoInfo {
    std::string accessKey;
    std::string orderNumber;
    std::string orderAmount;
    RECORD(VivoInfo, accessKey, orderNumber, orderAmount)
};

struct ChargePointResponse : ResponseHead {
    std::vector<ChargeItem> list;
    RESPONSE(ChargePoint, list)
};
struct ChargePointRequest : SessionRequest {
    SESSION_REQUEST(ChargePoint)
};

struct OrderResponse : ResponseHead {
    int orderId = 0;
    std::optional<WXInfo> wxInfo;
    std::optional<AlipayInfo> alipayInfo;
    std::optional<VivoInfo> vivoInfo;
    JsonText meizuInfo;
    JsonText nubiaInfo;
    JsonText huaweiInfo;
    JsonText samsungInfo;
    JsonText metaInfo;
    JsonText zqInfo;  ///< Its "data", an object or the text of one, holds the pay page as "redirectUrl".
    RESPONSE(Order, orderId, wxInfo, alipayInfo, vivoInfo, meizuInfo, nubiaInfo, huaweiInfo, samsungInfo,
             metaInfo, zqInfo)
};
struct OrderRequest : SessionRequest {
    std::string userName;
    int chargeId = 0;
    std::string platform;
    std::string trade_type;
    std::optional<std::string> openid;
    std::optional<std::string> game_id;
    std::optional<std::string> sid;
    SESSION_REQUEST(Order, userName, chargeId, platform, trade_type, openid, game_id, sid)
};

struct OrderQueryResponse : ResponseHead {
    int status = 0;  ///< 0 until the order is settled.
    int gold = 0;
    int diamond = 0;
    RESPONSE(OrderQuery, status, gold, diamond)
};
struct OrderQueryRequest : SessionRequest {
    int orderId = 0;
    SESSION_REQUEST(OrderQuery, orderId)
};

struct VerifyReceiptIAPResponse : ResponseHead {
    RESPONSE(VerifyReceiptIAP)
};
struct VerifyReceiptIAPRequest : SessionRequest {
    int orderId = 0;
    std::string receiptData;
    SESSION_REQUEST(VerifyReceiptIAP, orderId, receiptData)
};

struct FillMetaOrderResponse : ResponseHead {
    JsonText afterFill;
    RESPONSE(FillMetaOrder, afterFill)
};
struct FillMetaOrderRequest : SessionRequest {
    std::string cpUid;
    std::string cpSid;
    std::string productName;
    std::string productCode;
    std::string productCount;
    std::string payAmount;
    std::optional<std::string> voucherId;
    std::string cpOrderId;
    std::string payType;
    SESSION_REQUEST(FillMetaOrder, cpUid, cpSid, productName, productCode, productCount, payAmount, voucherId,
                    cpOrderId, payType)
};

}  // namespace morvelle
