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
#include "screens/purchase/address/address_book.h"
#include "screens/purchase/delivery/ui_take_delivery_application.h"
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
        return payBeforeRestart;
    }

    /// The first pay call that the host received.
    std::pair<std::string, std::string> FirstPay() {
        for (const auto& call : Host().calls)
            if (call.method == "Zenet2Platform_Pay") return {call.arguments.at(0), call.arguments.at(1)};
        return payBeforeRestart;
    }

    /// The last pay call before the app restarted, whose kit a player may still pay in.
    std::pair<std::string, std::string> payBeforeRestart;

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
    // Once it is handled, the kit says so again and the app comes back from the background, and the server,
    // asked anew, says again that the order is paid.
    desktop::DesktopHost::Send("OnPaySuccess");
    engine::Engine::Get().SetPaused(true);
    engine::Engine::Get().SetPaused(false);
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

/// The ways a payment can go, each with its kit.
enum class Way { WeChatApp, Alipay, WebPage, StorePurchase, VendorKit };
/// What is being paid for: a coin pack from the store, or the postage of a delivery request.
enum class Pack { Coins, Postage };

/// One event of a payment, played in a row's order.
enum class Event {
    Unsettled,          ///< One query finds the order unsettled, though the kit's service has it paid.
    QueryFails,         ///< One query fails.
    KitPays,            ///< The kit takes the money and says so; the web page only comes back.
    KitFails,           ///< The player cancels in the kit.
    PaidSilently,       ///< The money is taken, but the player comes back through the task switcher.
    LeftSilently,       ///< The player leaves the kit unpaid through the task switcher.
    KitSaysPaid,        ///< A success answer of the kit arrives.
    KitSaysFailed,      ///< An error answer of the kit arrives.
    FailedTransaction,  ///< The host reports a failed store transaction.
    Resume,             ///< The app comes back from the background.
    PayAgain,           ///< The pay button is pressed once more.
    BackKey,
    TapBelow,          ///< A pack of the store, or the request's submit, is tapped.
    ClosePopup,        ///< The popup's view is closed from outside, as when the stack is torn down.
    Resubmit,          ///< The request's submit is pressed again, once the pay service has settled.
    Wait,              ///< 0.6 s pass, about one query.
    Settle,            ///< Every series ends; the app's own dialogs are answered.
    Decline,           ///< The app's own question is answered with its negative button.
    FirstKitPaysLate,  ///< The first order's kit takes the money, and says so after a later order's kit
                       ///< began.
    ShipWithACoupon,   ///< The request ships with a coupon; a request for two more dolls opens.
    Relogin,           ///< The player logs out, the same player signs in and opens a request again.
    AnotherPlayer,     ///< The player logs out, and a new player signs in and opens a request.
    Restart,           ///< The app stops and starts on the same data folder; the player signs in again.
    ShipmentLost,      ///< The next shipment is made, and its answer is lost on the way back.
    AnotherRequest,    ///< The request closes, and one for two more dolls opens.
    RefusedThenPaid,   ///< Another request is submitted and refused, then submitted again and paid for.
    TapTheScreen,      ///< The player taps the middle of the screen, whatever is there.
};

struct Step {
    Event event;
    int times = 1;
};

struct PayRow {
    const char* name;
    Way way;
    Pack pack;
    std::vector<Step> steps;
    int orders = 1;    ///< Orders placed.
    int paid = 1;      ///< Orders that the pay service settled as paid.
    int handled = -1;  ///< Results that reached their screen, when not one for each paid order.
};

void PrintTo(const PayRow& row, std::ostream* out) {
    *out << row.name;
}

class EveryPayment : public PaymentJourney, public testing::WithParamInterface<PayRow> {
protected:
    void Start() {
        const PayRow& row = GetParam();
        if (row.way == Way::Alipay) GameManager::Instance()->payWays = {"alipay"};
        if (row.way == Way::WebPage) GameManager::Instance()->h5 = true;
        if (row.way == Way::StorePurchase) {
            DollService::Instance()->channel = "c1004";
            SilenceTheKit();
        }
        if (row.way == Way::VendorKit) DollService::Instance()->channel = "c1002";
        row.pack == Pack::Coins ? OpenStore() : OpenRequest();
        Run(Below());
        Wait(1);
        if (row.way == Way::StorePurchase || row.way == Way::VendorKit) return;
        Run("until 确认支付");
        Wait(0.5);
        Run("tap pay");
        Wait(0.5);
    }

    /// Signs the player in again, as a start of the app does, and opens what the row pays from.
    void ComeBack(bool samePlayer = true) {
        samePlayer ? SignInAgain() : SignIn();
        LoadChargePoints();
        GetParam().pack == Pack::Coins ? OpenStore() : OpenRequest();
    }

    /// Trades points for a free-shipping coupon, which the session's list then holds, and answers its id.
    int EarnCoupon() {
        bool done = false;
        auto& server = *DollServiceManager::Instance();
        server.UseHeart(
            3, "item102", Callback<>::Unowned([&] {
                server.GetFreeMailStamps(Callback<const std::vector<GetFreeMailStampsItem>&>::Unowned(
                    [&](const auto&) { done = true; }));
            }));
        for (int frame = 0; frame < 300 && !done; ++frame) Wait(1 / 60.0);
        EXPECT_FALSE(server.couponList.empty());
        return server.couponList.empty() ? 0 : server.couponList.back().id;
    }

    /// A request for two stored dolls to an address in 浙江省, ready to submit.
    void OpenRequest() {
        auto& server = *DollServiceManager::Instance();
        server.addrs = {{0,
                         {.contact = "张三",
                          .sex = 2,
                          .addr = AddressBook::AddressJson("浙江省", "杭州市", "幸福路8号"),
                          .phone = "13900001111"}}};
        ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_TakeDeliveryApplication"));
        Wait(1);
        auto* request = UIManager::Instance()->GetView<UI_TakeDeliveryApplication>();
        request->catchIdList({sandbox.GiveDoll(player.userId, 4), sandbox.GiveDoll(player.userId, 14)});
        request->fetchCode(sandbox::kFetchCode);
    }

    /// What a player taps below the popup to start a payment.
    std::string Below() const { return GetParam().pack == Pack::Coins ? "tap 130" : "tap btnSubmit"; }

    void Play(Event event) {
        const Way way = GetParam().way;
        switch (event) {
            case Event::Unsettled:
                // Faults are met in the order they were asked for.
                return sandbox.Inject("orderquery", sandbox::Fault::Patch(R"({"status":0})"));
            case Event::QueryFails: return sandbox.Inject("orderquery", sandbox::Fault::HttpStatus(500));
            case Event::KitPays:
                if (way == Way::StorePurchase) {
                    const auto [kit, payload] = LastPay();
                    SettleInSandbox(kit, payload);
                    desktop::DesktopHost::Send("OnCompleteTransaction", "receipt");
                    return Wait(0.2);  // The receipt is checked after 0.5 s.
                }
                Run("answer -1");
                return Wait(0.5);
            case Event::KitFails: Run("answer -2"); return Wait(0.5);
            case Event::PaidSilently: {
                const auto [kit, payload] = LastPay();
                SettleInSandbox(kit, payload);
                [[fallthrough]];
            }
            case Event::LeftSilently:
                if (way == Way::StorePurchase) return Play(Event::Resume);
                Host().Answer(desktop::Which::kSwitchedAway);
                return Wait(0.5);
            case Event::KitSaysPaid: desktop::DesktopHost::Send("OnPaySuccess"); return Wait(0.2);
            case Event::KitSaysFailed: desktop::DesktopHost::Send("OnGetErrorCode", "-2"); return Wait(0.2);
            case Event::FailedTransaction:
                desktop::DesktopHost::Send("OnFailedTransaction");
                return Wait(0.2);
            case Event::Resume:
                engine::Engine::Get().SetPaused(true);
                engine::Engine::Get().SetPaused(false);
                return Wait(0.2);
            case Event::PayAgain: TryRun("tap pay"); return Wait(0.5);
            case Event::BackKey: Run("back"); return Wait(0.5);
            case Event::TapBelow: TryRun(Below()); return Wait(1);
            case Event::ClosePopup: UIManager::Instance()->CloseView(Popup(), false); return Wait(0.5);
            case Event::Resubmit:
                sandbox.ClearFaults();
                Run("tap btnSubmit");
                return Wait(1);
            case Event::Wait: return Wait(0.6);
            case Event::Settle:
                for (int tick = 0; tick < 40; ++tick) {
                    if (Host().OpenDialog() && Host().OpenDialog()->sandboxKit.empty()) Run("answer -1");
                    Wait(0.25);
                }
                return;
            case Event::Decline:
                SaveShotIfAsked(std::string("payment_question_") + GetParam().name);
                if (Host().OpenDialog() && Host().OpenDialog()->sandboxKit.empty()) Run("answer -2");
                return Wait(0.5);
            case Event::FirstKitPaysLate: {
                const auto [kit, payload] = FirstPay();
                SettleInSandbox(kit, payload);
                return Play(Event::KitSaysPaid);
            }
            case Event::ShipWithACoupon:
                UIManager::Instance()->GetView<UI_TakeDeliveryApplication>()->couponId(EarnCoupon());
                Run("tap btnSubmit");
                Play(Event::Settle);
                return OpenRequest();
            case Event::Relogin:
            case Event::AnotherPlayer:
                UIManager::Instance()->CloseView(Popup(), false);
                UIManager::Instance()->CloseView(UIManager::Instance()->GetView<UI_TakeDeliveryApplication>(),
                                                 false);
                DollServiceManager::Instance()->EndSession();
                UIRoot::Instance()->SetBusy(false);
                Wait(0.5);
                return ComeBack(event == Event::Relogin);
            case Event::Restart:
                payBeforeRestart = LastPay();
                AppTest::Restart();
                return ComeBack();
            case Event::ShipmentLost: return sandbox.Inject("dofetch", sandbox::Fault::Lost());
            case Event::AnotherRequest:
                UIManager::Instance()->CloseView(UIManager::Instance()->GetView<UI_TakeDeliveryApplication>(),
                                                 false);
                return OpenRequest();
            case Event::RefusedThenPaid:
                for (const Event next : {Event::AnotherRequest, Event::Resubmit, Event::Settle,
                                         Event::Resubmit, Event::PayAgain, Event::KitPays})
                    Play(next);
                return;
            case Event::TapTheScreen: Run("touch 540 960"); return Wait(1);
        }
    }

    /// The settled orders whose result reached the screen that wanted the pack.
    int Handled() {
        return GetParam().pack == Pack::Coins ? PaidOrdersReported()
                                              : static_cast<int>(sandbox.Requests("dofetch").size());
    }
};

TEST_P(EveryPayment, HandlesEachSettledOrderOnce) {
    const PayRow& row = GetParam();
    Start();
    for (const Step& step : row.steps)
        for (int time = 0; time < step.times; ++time) Play(step.event);
    Play(Event::Settle);
    EXPECT_EQ(sandbox.Requests("order").size(), static_cast<size_t>(row.orders));
    EXPECT_EQ(sandbox.PaidOrders(player.userId), row.paid);
    EXPECT_EQ(Handled(), row.handled < 0 ? row.paid : row.handled);
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
    EXPECT_EQ(Popup(), nullptr);
}

using enum Event;

INSTANTIATE_TEST_SUITE_P(
    Orders, EveryPayment,
    testing::Values(
        PayRow{"WeChatApp_SettlesOnTheSecondQuery", Way::WeChatApp, Pack::Coins, {{Unsettled}, {KitPays}}},
        PayRow{"WeChatApp_FailsThenPaysAgain",
               Way::WeChatApp,
               Pack::Coins,
               {{KitFails}, {PayAgain}, {KitPays}},
               2},
        PayRow{"WeChatApp_PaidAndBackThroughTheTaskSwitcher", Way::WeChatApp, Pack::Coins, {{PaidSilently}}},
        PayRow{"Alipay_QueriesFailThenSettle", Way::Alipay, Pack::Coins, {{QueryFails, 2}, {KitPays}}},
        PayRow{"Alipay_PaidAndBackThroughTheTaskSwitcher", Way::Alipay, Pack::Coins, {{PaidSilently}}},
        PayRow{"Alipay_UnpaidAndBackThroughTheTaskSwitcher",
               Way::Alipay,
               Pack::Coins,
               {{LeftSilently}, {Settle}, {BackKey}},
               1,
               0},
        PayRow{"WebPage_KitSaysPaidWhileTheFallbackAsks",
               Way::WebPage,
               Pack::Coins,
               {{Unsettled, 4}, {KitPays}, {Wait, 3}, {KitSaysPaid}}},
        PayRow{"WebPage_KitFailsWhileTheFallbackAsks",
               Way::WebPage,
               Pack::Coins,
               {{Unsettled, 3}, {KitPays}, {Wait, 3}, {KitSaysFailed}, {PayAgain}}},
        PayRow{"WebPage_LeftUnpaid", Way::WebPage, Pack::Coins, {{KitFails}, {Settle}, {BackKey}}, 1, 0},
        PayRow{"StorePurchase_ReceiptThenSettles", Way::StorePurchase, Pack::Coins, {{Unsettled}, {KitPays}}},
        PayRow{
            "StorePurchase_BackKeyWhileTheKitRuns", Way::StorePurchase, Pack::Coins, {{BackKey}, {KitPays}}},
        PayRow{"StorePurchase_FailedTransactionWhileTheReceiptIsChecked",
               Way::StorePurchase,
               Pack::Coins,
               {{KitPays}, {FailedTransaction}}},
        PayRow{"StorePurchase_FailedTransactionMidSeriesThenATapBelow",
               Way::StorePurchase,
               Pack::Coins,
               {{Unsettled, 3}, {KitPays}, {Wait, 2}, {FailedTransaction}, {TapBelow}}},
        PayRow{"VendorKit_BackKeyMidSeries",
               Way::VendorKit,
               Pack::Coins,
               {{Unsettled, 2}, {KitPays}, {BackKey}}},
        PayRow{"VendorKit_TapBelowMidSeries",
               Way::VendorKit,
               Pack::Coins,
               {{Unsettled, 2}, {KitPays}, {TapBelow}}},
        PayRow{"VendorKit_Fails", Way::VendorKit, Pack::Coins, {{KitFails}}, 1, 0},
        PayRow{"VendorKit_UnpaidAndBackThroughTheTaskSwitcher",
               Way::VendorKit,
               Pack::Coins,
               {{LeftSilently}, {Settle}, {BackKey}},
               1,
               0},
        PayRow{"WeChatApp_PostageSettlesAfterTheGiveUp",
               Way::WeChatApp,
               Pack::Postage,
               {{Unsettled, 4}, {KitPays}, {Settle}, {Resubmit}}},
        PayRow{"WeChatApp_PostageResumedMidSeries",
               Way::WeChatApp,
               Pack::Postage,
               {{Unsettled, 2}, {KitPays}, {Resume}}},
        PayRow{"Alipay_PostagePopupClosedMidSeries",
               Way::Alipay,
               Pack::Postage,
               {{Unsettled, 4}, {KitPays}, {ClosePopup}, {Resubmit}}},
        PayRow{"WebPage_PostageSettlesInTheFallback", Way::WebPage, Pack::Postage, {{Unsettled}, {KitPays}}},
        PayRow{"StorePurchase_PostageTapBelowMidSeries",
               Way::StorePurchase,
               Pack::Postage,
               {{Unsettled, 3}, {KitPays}, {Wait, 2}, {FailedTransaction}, {TapBelow}}},
        PayRow{"VendorKit_PostageBackKeyMidSeries",
               Way::VendorKit,
               Pack::Postage,
               {{Unsettled, 2}, {KitPays}, {BackKey}}},
        // Postage that the fallback found unsettled and that settled afterwards ships on the next submit.
        PayRow{"WebPage_PostagePaidUnseenThenSubmittedAgain",
               Way::WebPage,
               Pack::Postage,
               {{Unsettled, 4}, {PaidSilently}, {Settle}, {BackKey}, {Resubmit}}},
        PayRow{"Alipay_PostagePaidUnseenThenSubmittedAgain",
               Way::Alipay,
               Pack::Postage,
               {{Unsettled, 4}, {PaidSilently}, {Settle}, {BackKey}, {Resubmit}}},
        PayRow{"VendorKit_PostagePaidUnseenThenSubmittedAgain",
               Way::VendorKit,
               Pack::Postage,
               {{Unsettled, 4}, {PaidSilently}, {Settle}, {BackKey}, {Resubmit}}},
        // A vendor kit left open over a resume: the fallback gives up, and the kit is paid afterwards.
        PayRow{"VendorKit_PaidInTheKitAfterTheFallbackGaveUp",
               Way::VendorKit,
               Pack::Coins,
               {{Resume}, {Settle}, {KitPays}}},
        PayRow{"VendorKit_PostagePaidInTheKitAfterTheFallbackGaveUp",
               Way::VendorKit,
               Pack::Postage,
               {{Resume}, {Settle}, {KitPays}}},
        // Paid after the fallback gave up: a later resume or the next press finds it.
        PayRow{"WeChatApp_PaidAfterTheFallbackFoundByALaterResume",
               Way::WeChatApp,
               Pack::Coins,
               {{Unsettled, 4}, {PaidSilently}, {Settle}, {Resume}}},
        PayRow{"Alipay_PaidAfterTheFallbackFoundByTheNextPress",
               Way::Alipay,
               Pack::Coins,
               {{Unsettled, 4}, {PaidSilently}, {Settle}, {PayAgain}}},
        PayRow{"Alipay_UnsettledAtTheNextPressIsAskedAboutFirst",
               Way::Alipay,
               Pack::Coins,
               {{LeftSilently}, {Settle}, {PayAgain}, {Decline}, {BackKey}},
               1,
               0},
        // The first kit's success comes after the player has placed a second order.
        PayRow{"WeChatApp_FirstKitsLateSuccessAfterASecondOrder",
               Way::WeChatApp,
               Pack::Coins,
               {{LeftSilently}, {Settle}, {PayAgain}, {Settle}, {FirstKitPaysLate}},
               2},
        PayRow{"Alipay_PostageFirstKitsLateSuccessAfterASecondOrder",
               Way::Alipay,
               Pack::Postage,
               {{LeftSilently}, {Settle}, {PayAgain}, {Settle}, {FirstKitPaysLate}},
               2},
        // Paid postage outlives a shipment with a coupon, a logout and a restart.
        PayRow{"WeChatApp_PostagePaidThenACouponShipmentThenOneWithout",
               Way::WeChatApp,
               Pack::Postage,
               {{Unsettled, 4}, {KitPays}, {Settle}, {Resume}, {Wait, 5}, {ShipWithACoupon}, {Resubmit}},
               1,
               1,
               2},
        PayRow{"WeChatApp_PostageLogoutMidSeriesThenTheSamePlayerSubmits",
               Way::WeChatApp,
               Pack::Postage,
               {{Unsettled, 2}, {KitPays}, {Relogin}, {Resubmit}}},
        // Orders are kept for each player: the next player pays their own postage.
        PayRow{"WeChatApp_PostageOfAPlayerWhoLoggedOutIsNotTheNextOnes",
               Way::WeChatApp,
               Pack::Postage,
               {{Unsettled, 2}, {KitPays}, {AnotherPlayer}, {Resubmit}, {PayAgain}, {KitPays}},
               2},
        PayRow{"WeChatApp_PostageRestartBetweenPayingAndShipping",
               Way::WeChatApp,
               Pack::Postage,
               {{Unsettled, 2}, {KitPays}, {Restart}, {Resubmit}}},
        PayRow{"Alipay_RestartBeforeTheFallbackThenAResume",
               Way::Alipay,
               Pack::Coins,
               {{PaidSilently}, {Restart}, {Resume}}},
        // A kit's late word, taken for the second order, does not keep the next request from paying.
        PayRow{"Alipay_PostageFirstKitsLateSuccessThenTheNextRequestPays",
               Way::Alipay,
               Pack::Postage,
               {{LeftSilently},
                {Settle},
                {PayAgain},
                {Settle},
                {FirstKitPaysLate},
                {KitFails},
                {Settle},
                {AnotherRequest},
                {Resubmit},
                {PayAgain},
                {Settle},
                {KitPays}},
               3,
               2},
        // The kit's word comes after a logout and another player's sign-in: it is not the new player's.
        PayRow{"WeChatApp_KitSaysPaidAfterAnotherPlayerSignedIn",
               Way::WeChatApp,
               Pack::Coins,
               {{AnotherPlayer}, {FirstKitPaysLate}, {Resume}, {Wait, 3}},
               1,
               0},
        // An order left unpaid that the player chose to pay again over is not asked about at the next
        // purchase.
        PayRow{"Alipay_LeftUnpaidPaidAgainThenTheNextPurchaseIsNotAsked",
               Way::Alipay,
               Pack::Coins,
               {{LeftSilently},
                {Settle},
                {PayAgain},
                {Settle},
                {KitPays},
                {Settle},
                {TapBelow},
                {PayAgain},
                {Decline},
                {KitPays}},
               3,
               2},
        // A shipment whose answer was lost spent the postage: the next request pays anew.
        PayRow{"WeChatApp_PostageShipmentAnswerLostThenTheNextRequestPays",
               Way::WeChatApp,
               Pack::Postage,
               {{ShipmentLost}, {KitPays}, {Settle}, {RefusedThenPaid}},
               2,
               2,
               3},
        // The vendor way after the fallback: a tap answers, and the kit's later word is still handled.
        PayRow{"VendorKit_TapAfterTheFallbackGaveUpThenPaidInTheKit",
               Way::VendorKit,
               Pack::Coins,
               {{LeftSilently}, {Settle}, {TapTheScreen}, {FirstKitPaysLate}}},
        PayRow{"VendorKit_PostageTapAfterTheFallbackGaveUpThenPaidInTheKit",
               Way::VendorKit,
               Pack::Postage,
               {{LeftSilently}, {Settle}, {TapTheScreen}, {FirstKitPaysLate}, {Resubmit}}},
        // A kill at each point between placing and shipping.
        PayRow{"Alipay_PostageRestartWithTheKitOpenThenPaid",
               Way::Alipay,
               Pack::Postage,
               {{Restart}, {FirstKitPaysLate}, {Resume}, {Settle}, {Resubmit}}},
        PayRow{"WeChatApp_PostageRestartAfterTheGiveUpThenPaidThenSubmitted",
               Way::WeChatApp,
               Pack::Postage,
               {{Unsettled, 4}, {KitSaysPaid}, {Settle}, {Restart}, {PaidSilently}, {Resubmit}}},
        PayRow{"Alipay_RestartWhileTheShipmentAnswerIsLost",
               Way::Alipay,
               Pack::Postage,
               {{ShipmentLost}, {KitPays}, {Settle}, {Restart}, {RefusedThenPaid}},
               2,
               2,
               3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvelle
