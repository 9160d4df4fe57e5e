/*
 * Checks the payload text that GetOtherPayInfo builds for each listed kit, by running one fixed
 * order through every case. The comparison is exact, so key order and number format count as much
 * as the values. Order id 42 and the vivo order number v-7 differ, so a payload shows which of the
 * two it took.
 */
#include <gtest/gtest.h>

#include "screens/purchase/payment/vendor_pay_info.h"

namespace morvelle {
namespace {

struct KitCase {
    std::string kit;
    std::string payload;
    friend std::ostream& operator<<(std::ostream& out, const KitCase& kit) { return out << kit.kit; }
};

class VendorPayload : public testing::TestWithParam<KitCase> {};

TEST_P(VendorPayload, IsWhatTheKitTakes) {
    const ChargeItem pack{.id = 1001, .name = "60金币", .price = 600, .desc = "60金币"};
    OrderResponse answer;
    answer.vivoInfo = VivoInfo{.accessKey = "key", .orderNumber = "v-7"};
    answer.huaweiInfo.text = R"({"h":1})";
    answer.metaInfo.text = R"({"m":2})";
    const VendorPayOrder order{
        .pack = pack, .answer = answer, .orderId = 42, .openId = "open", .payLimited = true};
    EXPECT_EQ(GetOtherPayInfo(GetParam().kit, order), GetParam().payload);
}

// The pack costs 600, and the kits get it on different scales: mi 600 / 100 = 6, jinli the same as
// text with two decimals, ysdk 600 / 10 = 60. huawei and meta pass on the answer's own text, and
// mz and the empty name give an empty string.
INSTANTIATE_TEST_SUITE_P(
    EveryKit, VendorPayload,
    testing::Values(
        KitCase{
            "vivo",
            R"({"productName":"60金币","productDes":"60金币","productPrice":600,"signature":"key","orderNumber":"v-7","openId":"open"})"},
        KitCase{"mi", R"({"orderId":42,"price":6})"},
        KitCase{
            "oppo",
            R"({"productName":"60金币","productDes":"60金币","productPrice":600,"orderId":42,"openId":"open","payLimited":true})"},
        KitCase{
            "m4399",
            R"({"productName":"60金币","productDes":"60金币","productPrice":600,"orderId":42,"openId":"open"})"},
        KitCase{"jinli", R"({"orderNum":42,"subject":"60金币","totalFee":"6.00","dealPrice":"6.00"})"},
        KitCase{
            "ysdk",
            R"({"orderId":42,"productId":1001,"productName":"60金币","productDes":"60金币","productPrice":60})"},
        KitCase{"huawei", R"({"h":1})"}, KitCase{"meta", R"({"m":2})"}, KitCase{"mz", ""}, KitCase{"", ""}),
    [](const testing::TestParamInfo<KitCase>& info) {
        // GoogleTest rejects an empty name for a test, so the case without a kit needs a word
        // here.
        return info.param.kit.empty() ? "NoKit" : info.param.kit;
    });

}  // namespace
}  // namespace morvelle
