#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/json.h"
#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "engine/platform/http.h"
#include "frame/game_manager.h"
#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/lobby_test.h"
#include "screens/purchase/payment/ui_popup_payment.h"
#include "server/doll_service.h"
#include "server/doll_service_manager.h"
#include "support/app_test.h"
#include "support/shots.h"

namespace morvelle {
namespace {

constexpr int kCoins60 = 1001;
constexpr const char* kPaidSaid = "充值成功";
constexpr const char* kOrderFailed = "下单失败，请稍候再试。";

/// A signed-in player with the packs loaded, paying from the store or from nowhere in particular.
class PaymentJourney : public AppTest {
protected:
    void SetUp() override {
        SignIn();
        LoadChargePoints();
    }

    void OpenStore() {
        ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Charge", Tuple::Create(1)));
        Wait(1);
    }

    /// Opens the pay sheet for a pack over a screen that is no store; on a vendor channel the kit starts at
    /// once.
    void OpenPayment(int pack) {
        // The only view of the stack never closes, and the lobby is not here to stand below.
        ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Contact"));
        Wait(1);
        ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Popup_Payment", Tuple::Create(pack)));
        Wait(1);
    }

    /// Buys a coin pack from the store with the pay way that the sheet offers first, confirming the kit.
    void PayForCoins130() {
        Run("tap 130");
        Run("until 确认支付");
        Wait(0.5);
        Run("tap pay");
        Wait(0.5);
        Run("answer -1");
    }

    UI_Popup_Payment* Popup() { return UIManager::Instance()->GetView<UI_Popup_Payment>(); }
    std::string DialogMessage() { return Host().OpenDialog() ? Host().OpenDialog()->message : ""; }

    /// The last pay call that the host received: the kit and what it was handed.
    std::pair<std::string, std::string> LastPay() {
        for (auto call = Host().calls.rbegin(); call != Host().calls.rend(); ++call)
            if (call->method == "Zenet2Platform_Pay") return {call->arguments.at(0), call->arguments.at(1)};
        return {};
    }

    /// Settles an order as a kit would, without the host's dialog.
    void SettleInSandbox(const std::string& type, const std::string& payInfo) {
        bool done = false;
        engine::Use<engine::Http>().Send({.url = sandbox.Url() + "/sandbox/pay",
                                          .body = engine::DumpJson({{"type", type}, {"payInfo", payInfo}}),
                                          .contentType = "application/json"},
                                         Callback<const engine::HttpResponse&>::Unowned(
                                             [&](const engine::HttpResponse&) { done = true; }));
        for (int frame = 0; frame < 120 && !done; ++frame) Wait(1 / 60.0);
        ASSERT_TRUE(done);
    }

    /// Keeps the kit from answering, as a store that reports through its own callbacks does.
    void SilenceTheKit() {
        Host().Script("Zenet2Platform_Pay",
                      [](const engine::HostArguments&) { return engine::HostResult{}; });
    }

    int PaidOrdersReported() {
        std::ifstream file(engine::Use<engine::Analytics>().Path());
        int count = 0;
        for (std::string line; std::getline(file, line);)
            count += line.find("\"orderPaid\"") != std::string::npos;
        return count;
    }
};

TEST_F(PaymentJourney, AlipayHandsTheKitTheOrderTextAndSettles) {
    GameManager::Instance()->payWays = {"alipay"};
    OpenStore();
    const auto before = sandbox.BalancesOf(player.userId);
    Run("tap 130");
    Run("until 确认支付");
    Wait(0.5);
    SaveShotIfAsked("payment_alipay_only");
    Run("tap pay");
    Wait(0.5);
    const auto [kit, payload] = LastPay();
    EXPECT_EQ(kit, "Alipay");
    const engine::Json info = engine::ParseJson(payload);
    EXPECT_EQ(info.at("orderString"), fmt::format("total_amount=12.00&out_trade_no={}", Popup()->lOrderId));
    Run("answer -1");
    Run("until 充值成功");
    EXPECT_EQ(sandbox.BalancesOf(player.userId).gold - before.gold, 130);
    EXPECT_EQ(PaidOrdersReported(), 1);
}

TEST_F(PaymentJourney, TheWebPayPageIsAskedAboutOnceTheAppResumes) {
    GameManager::Instance()->h5 = true;
    OpenStore();
    const auto before = sandbox.BalancesOf(player.userId);
    Run("tap 130");
    Run("until 确认支付");
    Wait(0.5);
    Run("tap pay");
    Wait(0.5);
    const auto [kit, address] = LastPay();
    EXPECT_EQ(kit, "H5");
    EXPECT_NE(address.find("/pay.html?price=1200&order=" + std::to_string(Popup()->lOrderId)),
              std::string::npos);
    EXPECT_TRUE(Popup()->isH5);
    Run("answer -1");
    Run("until 充值成功");
    Wait(1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(sandbox.BalancesOf(player.userId).gold - before.gold, 130);
}

TEST_F(PaymentJourney, AStoreReceiptIsCheckedBeforeTheOrderIsAsked) {
    DollService::Instance()->channel = "c1004";
    OpenStore();
    SilenceTheKit();
    Run("tap 130");
    Wait(1);
    const auto [kit, payload] = LastPay();
    EXPECT_EQ(kit, "huawei");
    SettleInSandbox(kit, payload);
    desktop::DesktopHost::Send("OnCompleteTransaction", "receipt-of-the-store");
    Run("until 充值成功");
    ASSERT_EQ(sandbox.Requests("verifyreceiptiap").size(), 1u);
    EXPECT_NE(sandbox.Requests("verifyreceiptiap")[0].body.find("receipt-of-the-store"), std::string::npos);
}

TEST_F(PaymentJourney, AFailedStoreTransactionClosesThePopup) {
    DollService::Instance()->channel = "c1004";
    SilenceTheKit();
    OpenPayment(kCoins60);
    ASSERT_NE(Popup(), nullptr);
    UIRoot::Instance()->SetBusy(true);
    desktop::DesktopHost::Send("OnFailedTransaction");
    Wait(0.5);
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(PaymentJourney, GivesUpAfterFourUnsettledAnswers) {
    OpenStore();
    sandbox.Inject("orderquery", sandbox::Fault::Patch(R"({"status":0})"), 4);
    PayForCoins130();
    Run("until 无法与服务器建立联系，如已成功支付，请联系客服。");
    EXPECT_EQ(sandbox.Requests("orderquery").size(), 4u);
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
    Run("answer -1");
    Wait(1);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(PaymentJourney, AFailedQueryCountsAsUnsettledAndTheSeriesGoesOn) {
    OpenStore();
    sandbox.Inject("orderquery", sandbox::Fault::HttpStatus(500), 2);
    PayForCoins130();
    Run("until 充值成功");
    EXPECT_EQ(sandbox.Requests("orderquery").size(), 3u);
}

TEST_F(PaymentJourney, OnlyStatusOneIsPaid) {
    OpenStore();
    sandbox.Inject("orderquery", sandbox::Fault::Patch(R"({"status":2})"), 4);
    PayForCoins130();
    Run("until 充值失败");
    EXPECT_EQ(PaidOrdersReported(), 0);
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
}

TEST_F(PaymentJourney, PostageThatIsNotPaidSaysSoAndShipsNothing) {
    sandbox.Inject("orderquery", sandbox::Fault::Patch(R"({"status":2})"), 4);
    OpenPayment(2001);
    Run("tap pay");
    Wait(0.5);
    Run("answer -1");
    Run("until 充值失败");
    EXPECT_TRUE(sandbox.Requests("dofetch").empty());
    EXPECT_EQ(PaidOrdersReported(), 0);
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
}

TEST_F(PaymentJourney, TheResultIsHandledOnceHoweverManyAnswersReachIt) {
    DollService::Instance()->channel = "c1004";
    OpenStore();
    Run("tap 130");
    Wait(1);
    Run("answer -1");
    // The store reports the same purchase as well, and the kit answers twice.
    desktop::DesktopHost::Send("OnCompleteTransaction", "receipt");
    desktop::DesktopHost::Send("OnPaySuccess");
    Run("until 充值成功");
    Wait(3);
    EXPECT_EQ(Host().QueuedDialogs(), 1u);
    EXPECT_EQ(PaidOrdersReported(), 1);
}

TEST_F(PaymentJourney, WithNoScreenToTellTheOverlayStillGoesDown) {
    OpenPayment(kCoins60);
    Run("tap pay");
    Wait(0.5);
    Run("answer -1");
    Wait(3);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
    EXPECT_EQ(PaidOrdersReported(), 1);
}

TEST_F(PaymentJourney, AVendorOrderForAPackThatIsNotListedFails) {
    DollService::Instance()->channel = "c1002";
    OpenPayment(1999);
    EXPECT_EQ(DialogMessage(), kOrderFailed);
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
    EXPECT_EQ(LastPay().first, "");
}

TEST_F(PaymentJourney, AWebPayOrderWithoutAnAddressFails) {
    GameManager::Instance()->h5 = true;
    sandbox.Inject("order", sandbox::Fault::Patch(R"({"zqInfo":{"data":{"redirectUrl":null}}})"));
    OpenPayment(kCoins60);
    Run("tap pay");
    Wait(1);
    EXPECT_EQ(DialogMessage(), kOrderFailed);
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
    EXPECT_NE(Popup(), nullptr);
}

/// A newcomer who takes the first-charge pack that the lobby offers.
class FirstChargeFromTheLobby : public LobbyTest {};

TEST_F(FirstChargeFromTheLobby, ThePaidPackIsNoLongerOffered) {
    EnterLobby(true);
    Run("tap BtnOk");
    Run("until 确认支付");
    Wait(0.5);
    Run("tap pay");
    Wait(0.5);
    Run("answer -1");
    Run("until 充值成功");
    EXPECT_FALSE(Home().promptOfCharge->IsActive());
    const auto& bought = DollServiceManager::Instance()->loginResponse->payChargeList;
    EXPECT_NE(std::ranges::find(bought, FirstChargePack), bought.end());
}

struct ChannelCase {
    std::string channel;
    std::string kit;
    /// What the kit is handed, from the order id.
    std::function<std::string(int)> payload;
    friend std::ostream& operator<<(std::ostream& out, const ChannelCase& channel) {
        return out << channel.channel << " " << channel.kit;
    }
};

class PayingOnAChannel : public PaymentJourney, public testing::WithParamInterface<ChannelCase> {};

TEST_P(PayingOnAChannel, HandsTheKitItsPayloadAndSettles) {
    DollService::Instance()->channel = GetParam().channel;
    const auto before = sandbox.BalancesOf(player.userId);
    OpenPayment(kCoins60);
    ASSERT_NE(Popup(), nullptr);
    const int order = Popup()->lOrderId;
    const auto [kit, payload] = LastPay();
    EXPECT_EQ(kit, GetParam().kit);
    EXPECT_EQ(payload, GetParam().payload(order));
    Run("answer -1");
    Wait(2);
    EXPECT_EQ(sandbox.BalancesOf(player.userId).gold - before.gold, 60);
    EXPECT_EQ(Popup(), nullptr);
}

std::string SandboxVendorOrder(int order) {
    return fmt::format(R"({{"orderId":{},"productName":"60金币","price":600}})", order);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKit, PayingOnAChannel,
    testing::Values(
        ChannelCase{
            "c1001", "vivo",
            [](int order) {
                return fmt::format(
                    R"({{"productName":"60金币","productDes":"60金币","productPrice":600,"signature":"unsigned","orderNumber":"vivo-{}","openId":""}})",
                    order);
            }},
        ChannelCase{"c1002", "mi",
                    [](int order) { return fmt::format(R"({{"orderId":{},"price":6}})", order); }},
        ChannelCase{
            "c1003", "oppo",
            [](int order) {
                return fmt::format(
                    R"({{"productName":"60金币","productDes":"60金币","productPrice":600,"orderId":{},"openId":"","payLimited":false}})",
                    order);
            }},
        ChannelCase{"c1004", "huawei", SandboxVendorOrder}, ChannelCase{"c1005", "mz", SandboxVendorOrder},
        ChannelCase{
            "c1009", "ysdk",
            [](int order) {
                return fmt::format(
                    R"({{"orderId":{},"productId":1001,"productName":"60金币","productDes":"60金币","productPrice":60}})",
                    order);
            }},
        ChannelCase{"c1010", "samsung", SandboxVendorOrder},
        ChannelCase{
            "c1012", "meta",
            [](int order) {
                return fmt::format(
                    R"({{"pName":"60金币","pCode":"1001","pCount":1,"price":600,"cpOrderId":"{}","pType":0,"voucherId":""}})",
                    order);
            }},
        ChannelCase{
            "c1100", "m4399",
            [](int order) {
                return fmt::format(
                    R"({{"productName":"60金币","productDes":"60金币","productPrice":600,"orderId":{},"openId":""}})",
                    order);
            }},
        ChannelCase{"c1101", "jinli",
                    [](int order) {
                        return fmt::format(
                            R"({{"orderNum":{},"subject":"60金币","totalFee":"6.00","dealPrice":"6.00"}})",
                            order);
                    }},
        ChannelCase{"c1102", "nubia", SandboxVendorOrder}),
    [](const auto& info) { return info.param.kit; });

}  // namespace
}  // namespace morvelle
