/*
 * Plays deliveries from the filled-in request to the order's detail and list, against a sandbox
 * server whose answers can be replaced by injected faults. The tests vary how the postage is met
 * and what goes wrong after a submit. Screen texts show what the player is told, while the counts
 * of order, orderquery and dofetch requests show that nothing was paid or shipped twice. The last
 * tests check the form's own refusals and the postage picked for a province.
 */
#include <fmt/core.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/message_bus.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "journeys/delivery_journey.h"
#include "screens/purchase/address/ui_address_editor.h"
#include "screens/purchase/delivery/ui_take_delivery_application.h"
#include "screens/purchase/orders/ui_order_detail.h"
#include "server/doll_service_manager.h"
#include "support/case_names.h"
#include "support/shots.h"

namespace morvelle {
namespace {

class Delivery : public DeliveryJourney {
protected:
    /// Two won dolls, an address in 浙江省, whose postage is ¥ 8.00, and the request filled in but for the
    /// coupon.
    void FillRequest() {
        // Dolls and book have to be in the session before the request opens. Two dolls are the
        // fewest that the form lets ship.
        WinDolls(2);
        GiveBook({Entry("张三", "浙江省", "杭州市")});
        OpenRequest();
        ChooseAllDolls();
        EnterFetchCode(sandbox::kFetchCode);
        Run("until 已选2个");
    }

    /// Pays the postage, which the pay service confirms a moment after the kit: the popup's four queries
    /// still find the order unsettled, and it gives up.
    void PayPostageThatSettlesAfterTheGiveUp() {
        // The popup's four queries use up the unsettled answers, so the next submit's query is the
        // first to see the real one. A fifth would keep the order unsettled for that submit too.
        sandbox.Inject("orderquery", sandbox::Fault::Patch(R"({"status":0})"), 4);
        SubmitAndPay();
        Run("until 无法与服务器建立联系，如已成功支付，请联系客服。");
        Run("answer -1");
        Wait(1);
    }

    static UI_TakeDeliveryApplication* Request() {
        return UIManager::Instance()->GetView<UI_TakeDeliveryApplication>();
    }

    /// Checks the new order's detail, then that going back leads through the order list past the finished
    /// request.
    void FollowTheNewOrder() {
        const auto* detail = UIManager::Instance()->GetView<UI_OrderDetail>();
        ASSERT_NE(detail, nullptr);
        const std::string orderLine = "订单号：" + std::to_string(detail->data.id);
        Run("until " + orderLine);
        Run("until 待发货");
        Run("until 收货人：张三 （女士）");
        for (const auto& doll : DollServiceManager::Instance()->catchedHistoryList)
            EXPECT_EQ(std::ranges::count(detail->data.dollList, doll->id, &FetchedDollItem::id), 1);
        EXPECT_EQ(Request(), nullptr);
        Run("back");
        Wait(1);
        EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Orders");
        Run("until " + orderLine);
    }
};

TEST_F(Delivery, ShipsTwoDollsWithACoupon) {
    const int couponId = EarnCoupon();
    FillRequest();
    Run("tap btnCoupon");
    Run("until 去使用");
    Run("tap btnNext");
    Wait(1);
    Run("until ¥ 0.00");
    Run("until ¥ 8.00");
    SubmitAndSeeTheOrder();
    // The coupon covers the postage, so neither order nor orderquery may have been called; the
    // prefix catches both.
    for (const auto& request : sandbox.Requests())
        EXPECT_FALSE(request.path.starts_with("order")) << request.path;
    EXPECT_TRUE(DollServiceManager::Instance()->couponList.empty());
    FollowTheNewOrder();

    // The coupon has served; a new request starts without it.
    OpenRequest();
    EXPECT_NE(Request()->m_CouponId, couponId);
    Run("until 不使用券");
}

TEST_F(Delivery, ShipsTwoDollsAfterPayingThePostage) {
    FillRequest();
    Run("until 不使用券");
    Run("until ¥ 8.00");
    // Played step by step instead of through SubmitAndPay, because the kit has to be looked at
    // while its dialog is still open.
    Run("tap btnSubmit");
    Run("until 确认支付");
    Wait(0.5);
    Run("tap pay");
    Wait(0.5);
    ASSERT_NE(Host().OpenDialog(), nullptr);
    EXPECT_FALSE(Host().OpenDialog()->sandboxKit.empty());
    Run("answer -1");
    Run("until 订单提交成功。");
    Run("answer -1");
    Run("until UI_OrderDetail");
    Wait(1);
    FollowTheNewOrder();
}

TEST_F(Delivery, FollowsTheOrderUntilItIsShipped) {
    EarnCoupon();
    FillRequest();
    SubmitAndSeeTheOrder();
    const GetFetchHistoryItem& order = UIManager::Instance()->GetView<UI_OrderDetail>()->data;
    // The number is copied and the date used while the detail is open, because order refers to
    // data inside that view, which the first back leaves.
    const int orderId = order.id;
    sandbox.SetNow(order.date.PlusSeconds(301));
    Run("back");
    Wait(1);
    Run("back");
    Wait(1);
    ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Orders"));
    Run("until 已发货");
    Run("tap " + std::to_string(orderId));  // The row bears the order's number.
    Run("until 云朵快递");
    // The tracking number ends in the order's id: order 7 would read YD88007.
    Run("until 快递单号：YD8800" + std::to_string(orderId));
}

TEST_F(Delivery, AFailedOrderLookupLowersTheOverlayAndSaysWhereToLook) {
    EarnCoupon();
    FillRequest();
    sandbox.Inject("getfetchhistory", sandbox::Fault::HttpStatus(500));
    Run("tap btnSubmit");
    Run("until 获取订单失败，请返回至我的订单查看。");
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
    Run("answer -1");
    Wait(1);
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_TakeDeliveryApplication");
    EXPECT_EQ(sandbox.Requests("dofetch").size(), 1u);
}

/// An order lookup after the server has taken the shipping order, as a fault of the sandbox.
struct LookupCase {
    const char* name;
    sandbox::Fault fault;
};

void PrintTo(const LookupCase& lookup, std::ostream* out) {
    *out << lookup.name;
}

class AfterTheOrderIsTaken : public Delivery, public testing::WithParamInterface<LookupCase> {};

TEST_P(AfterTheOrderIsTaken, TheFormNeverSendsAgain) {
    EarnCoupon();
    FillRequest();
    sandbox.Inject("getfetchhistory", GetParam().fault);
    // The first press ships and then fails to find its order. The second has to end in the same
    // message without another dofetch, and without an order request, which would mean paying
    // postage for dolls already sent.
    for (int press = 0; press < 2; ++press) {
        Run("tap btnSubmit");
        Run("until 获取订单失败，请返回至我的订单查看。");
        Run("answer -1");
        Wait(1);
    }
    EXPECT_EQ(sandbox.Requests("dofetch").size(), 1u);
    EXPECT_TRUE(sandbox.Requests("order").empty());
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, AfterTheOrderIsTaken,
    testing::Values(LookupCase{"Failed", sandbox::Fault::HttpStatus(500)},
                    LookupCase{"NoOrder", sandbox::Fault::Patch(R"({"list":[]})")},
                    LookupCase{"TwoOrders", sandbox::Fault::Patch(R"({"list":[{"id":1},{"id":2}]})")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Delivery, PostageThatSettlesAfterThePopupGaveUpShipsOnTheNextSubmit) {
    FillRequest();
    PayPostageThatSettlesAfterTheGiveUp();
    EXPECT_TRUE(sandbox.Requests("dofetch").empty());

    SubmitAndSeeTheOrder();
    // Still one order after two submits: the second asked about the first postage, found it paid
    // and went on to ship.
    EXPECT_EQ(sandbox.Requests("order").size(), 1u);
    EXPECT_EQ(sandbox.PaidOrders(player.userId), 1);
    EXPECT_EQ(sandbox.Requests("dofetch").size(), 1u);
}

TEST_F(Delivery, PostageThatSettlesAfterThePopupGaveUpShipsFromTheRequestOpenedAgain) {
    FillRequest();
    PayPostageThatSettlesAfterTheGiveUp();
    // Going back drops the form, so the unsettled postage has to be remembered somewhere that
    // outlives it.
    Run("back");
    Wait(1);
    ASSERT_EQ(Request(), nullptr);

    OpenRequest();
    ChooseAllDolls();
    EnterFetchCode(sandbox::kFetchCode);
    SubmitAndSeeTheOrder();
    EXPECT_EQ(sandbox.Requests("order").size(), 1u);
    EXPECT_EQ(sandbox.PaidOrders(player.userId), 1);
    EXPECT_EQ(sandbox.Requests("dofetch").size(), 1u);
}

/// What the server says of the paid postage order, first to the popup and then to the next submit.
struct PostageStatusCase {
    const char* name;
    int status;
    std::string popupSays;
    std::string nextSubmitSays;
    size_t queries;  ///< The popup's and then the submit's.
};

void PrintTo(const PostageStatusCase& postage, std::ostream* out) {
    *out << postage.name;
}

class PostageNotSettledAsPaid : public Delivery, public testing::WithParamInterface<PostageStatusCase> {};

TEST_P(PostageNotSettledAsPaid, IsAskedAboutBeforeAnyNewPostage) {
    const PostageStatusCase& postage = GetParam();
    FillRequest();
    // Five answers cover four queries of the popup and one of the next submit. The doubled braces
    // are fmt's escape, so status 2 becomes {"status":2}.
    sandbox.Inject("orderquery", sandbox::Fault::Patch(fmt::format(R"({{"status":{}}})", postage.status)), 5);
    SubmitAndPay();
    Run("until " + postage.popupSays);
    Run("answer -1");
    Wait(1);
    Run("tap btnSubmit");
    Run("until " + postage.nextSubmitSays);
    EXPECT_EQ(sandbox.Requests("orderquery").size(), postage.queries);
    // Holds for the unpaid case as well, since the new payment popup is open but pay has not been
    // tapped.
    EXPECT_EQ(sandbox.Requests("order").size(), 1u);
    EXPECT_TRUE(sandbox.Requests("dofetch").empty());
}

// Status 0 keeps the popup asking for 4 queries and the submit adds 1, hence 5. Status 2 ends the
// popup at its first query, and the next submit goes to a new payment without asking, hence 1.
INSTANTIATE_TEST_SUITE_P(
    Statuses, PostageNotSettledAsPaid,
    testing::Values(PostageStatusCase{"StillUnsettled", 0, "无法与服务器建立联系，如已成功支付，请联系客服。",
                                      "无法与服务器建立联系，如已成功支付，请联系客服。", 5},
                    // Known to be unpaid, the order is forgotten and the postage is paid anew.
                    PostageStatusCase{"Unpaid", 2, "充值失败", "确认支付", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// One doll and no address break two rules at once, which shows their order: the address is asked
// for first, and the doll count is refused once an address is there.
TEST_F(Delivery, ARequestWithoutAddressSaysSoFirst) {
    WinDolls(1);
    OpenRequest();
    ChooseAllDolls();
    Run("until 2个起邮");
    Run("tap btnSubmit");
    Run("until 请填写地址。");
    Run("answer -1");
    GiveBook({Entry("张三", "浙江省", "杭州市")});
    // GiveBook changes the session behind the open form, which learns of it through this message.
    Messages().Send("RefreshAddresses");
    Wait(0.5);
    Run("tap btnSubmit");
    Run("until 两个娃娃以上才能邮寄哦。");
}

/// The postage charge points of a server, each a pattern and a price, ids 2001 up; and what a province pays.
struct PostageCase : NamedCase {
    std::vector<std::pair<std::string, int>> patterns;
    std::string privince;
    int chargePointId;
    std::string postage;
};

class PostageByProvince : public DeliveryJourney, public testing::WithParamInterface<PostageCase> {};

TEST_P(PostageByProvince, FollowsTheFirstPatternThatMatchesTheProvince) {
    const PostageCase& postage = GetParam();
    nlohmann::json list = nlohmann::json::array();
    // The position in the list sets the id, so the second pattern gets 2002. Prices are in
    // hundredths: 1500 shows as ¥ 15.00.
    for (size_t i = 0; i < postage.patterns.size(); ++i)
        list.push_back({{"id", 2001 + static_cast<int>(i)},
                        {"name", "邮费"},
                        {"price", postage.patterns[i].second},
                        {"desc", postage.patterns[i].first}});
    sandbox.Inject("chargepoint", sandbox::Fault::Patch(nlohmann::json{{"list", list}}.dump()));
    // SetUp has already loaded the usual charge points, so they are fetched again to take in the
    // injected list.
    LoadChargePoints();
    GiveBook({Entry("张三", postage.privince, "")});
    OpenRequest();
    Run("until " + postage.postage);
    EXPECT_EQ(UIManager::Instance()->GetView<UI_TakeDeliveryApplication>()->chargePointId,
              postage.chargePointId);
}

// Where no pattern matches, 2003 at ¥ 12.00 is expected even with a single injected pattern, whose
// id is 2001. The fallback is thus a fixed charge point and not the next one in the list.
INSTANTIATE_TEST_SUITE_P(
    Patterns, PostageByProvince,
    testing::Values(
        PostageCase{"FirstPattern", {{"北京", 1500}, {"新疆|西藏", 2500}}, "北京市", 2001, "¥ 15.00"},
        PostageCase{"SecondPattern", {{"北京", 1500}, {"新疆|西藏", 2500}}, "西藏自治区", 2002, "¥ 25.00"},
        PostageCase{"NoPattern", {{"北京", 1500}, {"新疆|西藏", 2500}}, "广东省", 2003, "¥ 12.00"},
        // Classes and dots take whole characters, not the bytes of one.
        PostageCase{"ClassMatches", {{"[上海]", 900}}, "上海市", 2001, "¥ 9.00"},
        PostageCase{"ClassMisses", {{"[上海]", 900}}, "云南省", 2003, "¥ 12.00"},
        PostageCase{"Dots", {{"..省", 700}}, "浙江省", 2001, "¥ 7.00"},
        // A pattern that does not compile serves nowhere, and the next is tried.
        PostageCase{"BrokenPattern", {{"(北京", 1500}, {"北京", 2000}}, "北京市", 2002, "¥ 20.00"}),
    ByName());

}  // namespace
}  // namespace morvelle
