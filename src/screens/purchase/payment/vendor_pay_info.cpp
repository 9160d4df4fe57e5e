/*
 * Turns a placed order into the text that a vendor's pay kit expects. GetOtherPayInfo picks the
 * form by kit name: some kits get a parameter struct filled from the pack and the order and
 * written as JSON by Write, others get the server's text as it came. Pack prices are in hundredths
 * of a yuan, and each form converts them to its own unit.
 */
#include "screens/purchase/payment/vendor_pay_info.h"

#include <fmt/core.h>

#include "engine/assets/json.h"

namespace morvelle {
namespace {

// The signature and order number come from the server's answer; the popup's own order id is not
// part of this form.
struct VivoPayParams {
    std::optional<std::string> productName, productDes;
    int productPrice = 0;
    std::optional<std::string> signature, orderNumber, openId;
    RECORD(VivoPayParams, productName, productDes, productPrice, signature, orderNumber, openId)
};

struct MiPayParams {
    int orderId = 0;
    int price = 0;  ///< In whole yuan.
    RECORD(MiPayParams, orderId, price)
};

// The price stays in hundredths of a yuan, and this is the one form that carries the payLimited
// flag.
struct OppoPayParams {
    std::optional<std::string> productName, productDes;
    int productPrice = 0;
    int orderId = 0;
    std::optional<std::string> openId;
    bool payLimited = false;
    RECORD(OppoPayParams, productName, productDes, productPrice, orderId, openId, payLimited)
};

struct M4399PayParams {
    std::optional<std::string> productName, productDes;
    int productPrice = 0;
    int orderId = 0;
    std::optional<std::string> openId;
    RECORD(M4399PayParams, productName, productDes, productPrice, orderId, openId)
};

// Amounts are decimal text in yuan, and totalFee and dealPrice get the same value.
struct JinliPayParams {
    int orderNum = 0;
    std::optional<std::string> subject, totalFee, dealPrice;
    RECORD(JinliPayParams, orderNum, subject, totalFee, dealPrice)
};

struct YsdkPayParams {
    int orderId = 0;
    int productId = 0;
    std::optional<std::string> productName, productDes;
    int productPrice = 0;  ///< In tenths of a yuan.
    RECORD(YsdkPayParams, orderId, productId, productName, productDes, productPrice)
};

// Absent optionals are written as null, so their keys stay in the text instead of vanishing, for
// example openId when no vendor account id is known.
template <class Params>
std::string Write(const Params& params) {
    return ToJson(params, AbsentMembers::WriteNull);
}

std::string Vivo(const VendorPayOrder& order) {
    // Without this part of the answer the payload is still built, with null for signature and
    // orderNumber.
    const auto& vivo = order.answer.vivoInfo;
    return Write(VivoPayParams{.productName = order.pack.name,
                               .productDes = order.pack.desc,
                               .productPrice = order.pack.price,
                               .signature = vivo ? std::optional(vivo->accessKey) : std::nullopt,
                               .orderNumber = vivo ? std::optional(vivo->orderNumber) : std::nullopt,
                               .openId = order.openId});
}

std::string Jinli(const VendorPayOrder& order) {
    // Dividing by 100.0 and not 100 keeps the fraction: a price of 1250 becomes "12.50".
    const std::string yuan = fmt::format("{:.2f}", order.pack.price / 100.0);
    return Write(JinliPayParams{
        .orderNum = order.orderId, .subject = order.pack.name, .totalFee = yuan, .dealPrice = yuan});
}

}  // namespace

// Names are compared exactly, including case, and the first match returns.
std::string GetOtherPayInfo(std::string_view kitName, const VendorPayOrder& order) {
    const ChargeItem& pack = order.pack;
    const OrderResponse& answer = order.answer;
    if (kitName == "vivo") return Vivo(order);
    // Integer division gives whole yuan, so 600 becomes 6, and a remainder below 100 is dropped.
    if (kitName == "mi") return Write(MiPayParams{.orderId = order.orderId, .price = pack.price / 100});
    if (kitName == "oppo")
        return Write(OppoPayParams{.productName = pack.name,
                                   .productDes = pack.desc,
                                   .productPrice = pack.price,
                                   .orderId = order.orderId,
                                   .openId = order.openId,
                                   .payLimited = order.payLimited});
    if (kitName == "m4399")
        return Write(M4399PayParams{.productName = pack.name,
                                    .productDes = pack.desc,
                                    .productPrice = pack.price,
                                    .orderId = order.orderId,
                                    .openId = order.openId});
    if (kitName == "jinli") return Jinli(order);
    // Dividing by 10 gives tenths of a yuan, so 600 becomes 60. productId is the pack's id, apart
    // from the order's own.
    if (kitName == "ysdk")
        return Write(YsdkPayParams{.orderId = order.orderId,
                                   .productId = pack.id,
                                   .productName = pack.name,
                                   .productDes = pack.desc,
                                   .productPrice = pack.price / 10});
    // For this kit and the four after it the text passes through unchanged; the pack, order id and
    // account id are not added.
    if (kitName == "huawei") return answer.huaweiInfo.text;
    if (kitName == "mz") return answer.meizuInfo.text;
    if (kitName == "samsung") return answer.samsungInfo.text;
    if (kitName == "nubia") return answer.nubiaInfo.text;
    if (kitName == "meta") return answer.metaInfo.text;
    // An unknown name yields empty text, not an error.
    return {};
}

}  // namespace morvelle
