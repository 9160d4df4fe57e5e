/*
 * Checks the texts that the records read and write, without any server. Hand-written answers go
 * through their record and back and must come out the same, which catches a key that a record
 * misses or spells otherwise. The other tests cover values worked out from a record, the hiding of
 * secrets in logged text, and the payer's details that are added to an order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/json.h"
#include "engine/core/files.h"
#include "server/logged_form.h"
#include "server/records/every_call.h"
#include "server/vendor_order.h"

namespace morvelle {
namespace {

std::string Fixture(const std::string& name) {
    return ReadFile(BesideProgram("fixtures/server/" + name)).value();
}

/// The hand-written answer of that path comes through its record with no key lost, added or respelt.
void ExpectSameKeys(const Json& answers, const std::string& path,
                    std::string (*rewrite)(const std::string&)) {
    Json expected{{"errorCode", 0}, {"errorMsg", ""}};
    // The fixture's own values win over the two defaults, which only fill in what it leaves out.
    expected.update(answers.at(path));
    const std::string text = DumpJson(expected);
    // Dates are written in the local zone.
    const std::string date = "2024-03-01T08:00:00Z";
    EXPECT_EQ(rewrite(text), ReplaceAll(text, date, DateTime::Parse(date)->ToIso())) << path;
}

template <class... Request>
void ExpectSameKeys(const Json& answers, RecordList<Request...>) {
    // `at` throws for a call without a fixture, and the equal count rules out a fixture without a
    // call.
    EXPECT_EQ(sizeof...(Request), answers.size()) << "a hand-written answer for each call, and no other";
    (ExpectSameKeys(
         answers, PathOf<Request>(),
         [](const std::string& text) { return ToJson(FromJson<typename Request::Response>(text)); }),
     ...);
}

TEST(Records, EveryAnswerHasTheKeysOfTheWire) {
    Json answers = ParseJson(Fixture("responses.json"));
    answers["login"] = ParseJson(Fixture("login_response.json"));
    ExpectSameKeys(answers, EveryRequest{});
}

TEST(Records, AMachineWithoutAUsableConfigHoldsOneDoll) {
    // The last case has a good `dollType`, yet a length of 0 discards the whole config.
    for (const char* config :
         {"", " \t", "null", "[1]", "{broken", R"({"length":"x"})", R"({"length":0,"dollType":[3,4]})"}) {
        const DollConfig parsed = DollItem{.config = config}.dollConfig();
        EXPECT_EQ(parsed.length, 1) << config;
        EXPECT_EQ(parsed.dollType, std::vector{0}) << config;
    }
    const char* full =
        R"({"useCoverMask":true,"length":3,"dollType":[1],"floorEffect":2,"url":"u","seriesId":4})";
    EXPECT_EQ(ToJson(DollItem{.config = full}.dollConfig()), full);
}

TEST(Records, DiamondPricesAreDividedInSinglePrecisionAndRoundedUp) {
    const struct {
        int needDiamond;
        float afterTax;
        int price;
    } cases[] = {{9, 0.9f, 10}, {21, 0.7f, 30}, {10, 0.9f, 12},      {7, 0, 7},
                 {7, -2, 7},    {7, NAN, 7},    {7, 1e-30f, INT_MAX}};
    for (const auto& [needDiamond, afterTax, price] : cases)
        EXPECT_EQ(DollItem{.needDiamond = needDiamond}.NeedDiamondAfterTax(afterTax), price) << afterTax;
}

TEST(Records, AnAddressIsParsedOnceAndAMalformedOneIsEmpty) {
    AddrItem entry{.addr = R"({"privince":"浙江省","prefecture":"杭州市","addressDetail":"文一路"})"};
    EXPECT_EQ(entry.address().fullAddress(), "浙江省杭州市 文一路");
    // The first `address()` keeps its result, so a later change of `addr` is not seen.
    entry.addr = "{}";
    EXPECT_EQ(entry.address().privince, "浙江省");
    for (const char* addr : {"", "null", "杭州市", "[]"})
        EXPECT_EQ(AddrItem{.addr = addr}.address().fullAddress(), " ") << addr;
}

TEST(LoggedForm, HidesSecretsAtAnyDepthAndInAnyCase) {
    EXPECT_EQ(
        LoggedForm(
            R"({"errorCode":6,"Token":"a","list":[{"password":"b","code":12}],"samsungToken":"c","third_param":"d"})"),
        R"({"errorCode":6,"Token":"***","list":[{"password":"***","code":"***"}],"samsungToken":"***","third_param":"***"})");
    // Text that does not parse is replaced as a whole, since no key in it can be found to hide.
    EXPECT_EQ(LoggedForm(R"({"token":"cut off)"), "(not JSON)");
}

// The outer and inner `openid` differ, so each case shows which one was taken. The numeric uid
// comes out as the string "77".
const VendorAccount kAccount{"open", R"({"uid":77,"openid":"game","sid":"s"})"};

TEST(VendorOrder, EachChannelNamesItsPayerInItsOwnWay) {
    const struct {
        const char* channel;
        VendorAccount account;
        std::string members;
    } cases[] = {{"nubia", kAccount, R"(,"openid":"77","game_id":"game")"},
                 {"meta", kAccount, R"(,"openid":"77","sid":"s")"},
                 {"samsung", kAccount, ""},
                 {"oppo", kAccount, R"(,"openid":"open")"},
                 {"nubia", {"open", "{broken"}, ""}};
    for (const auto& [channel, account, members] : cases) {
        OrderRequest order{.openid = ""};
        NameVendorAccount(order, channel, account);
        // Comparing the end of the text also shows that no further member follows, as where
        // `members` is empty.
        EXPECT_TRUE(ToJson(order).ends_with(R"("trade_type":"")" + members + "}")) << ToJson(order);
    }
}

TEST(VendorOrder, AMetaOrderTakesTheAccountAndLeavesOutAnEmptyVoucher) {
    const FillMetaOrderRequest request = ReadMetaOrder(R"({"voucherId":""})", kAccount).value();
    EXPECT_EQ(request.cpUid, "77");
    EXPECT_EQ(request.cpSid, "s");
    EXPECT_FALSE(request.voucherId);
}

}  // namespace
}  // namespace morvelle
