/*
 * Drives the app's bridge against the desktop host, frame by frame, and checks which callbacks
 * reach the app. A login, share or payment opens a dialog; the test answers it through the host or
 * with the back key, and the answer arrives in a later frame through the receiver's events, which
 * all write to one list. Install rebuilds engine, host and listeners, so a test for another
 * channel calls it first. The payment tests add a sandbox server with a signed-in player and
 * follow an order from its pay text to its status.
 */
#include <gmock/gmock.h>

#include "app/build_settings.h"
#include "desktop/host/install_host.h"
#include "desktop/host/native_dialog.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/text.h"
#include "host/android_call.h"
#include "host/call_manager.h"
#include "host/recv_manager.h"
#include "sandbox/sandbox.h"
#include "server/doll_service.h"
#include "server/doll_service_manager.h"
#include "server/records/pay.h"
#include "support/engine_test.h"
#include "support/loopback_server.h"

namespace morvelle::desktop {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The app's bridge over the desktop host, with an ear on every callback that reaches the app.
class DesktopHostTest : public EngineTest {
protected:
    DesktopHostTest() { Install(); }

    // May run again within a test, as the login cases do for each channel. Everything taken from
    // the earlier engine, such as the host pointer and the listener, is replaced here and must not
    // be kept across a call.
    void Install(const std::string& channel = "", const std::string& apiAddress = "") {
        Restart();
        host = &InstallHost(*engine, {.channel = channel, .apiAddress = apiAddress});
        bridge = CallManager::Instance();
        DollServiceManager::Instance();  // It asks the host for the channel.
        listener = &Scene().AddChild("listener");
        Listen();
        Step();  // The bridge is bound at the end of the first frame.
        // Drops the calls made while starting up, the question for the channel among them, so that
        // a test finds its own first call at the front of the list.
        host->calls.clear();
    }

    void Listen() {
        RecvManager& receiver = *RecvManager::Instance();
        // Makes a callback that notes the event's name, followed by its payload if there is one: a
        // payload of 6001 for ErrorCode is heard as "ErrorCode 6001". It belongs to the listener
        // node and so goes when that node goes.
        const auto note = [this](const char* name) {
            return Callback<const std::string&>{
                listener.Get(), [this, name](const std::string& payload) {
                    heard.push_back(payload.empty() ? name : name + (" " + payload));
                }};
        };
        receiver.onGetAccountInfoHandler.Listen(note("AccountInfo"));
        receiver.onGetWXCodeHandler.Listen(note("WXCode"));
        receiver.onGetErrorCodeHandler.Listen(note("ErrorCode"));
        receiver.onAlertResultHandler.Listen(note("AlertResult"));
        receiver.onGetYSDKLoginSuccHandler.Listen(note("QQLogin"));
        receiver.onGetYSDKLoginFailHandler.Listen(note("QQLoginFail"));
        receiver.onGetYSDKUserInfoHandler.Listen(note("QQUserInfo"));
        receiver.onPaySuccessHandler.Listen({listener.Get(), [this] { heard.push_back("PaySuccess"); }});
        receiver.onShareSuccessHandler.Listen({listener.Get(), [this] { heard.push_back("ShareSuccess"); }});
    }

    /// What reached the app since the last call.
    std::vector<std::string> Heard() {
        // Answers are delivered in a later frame, so one has to run before the list is taken. The
        // exchange leaves the list empty, which keeps one check from seeing the events of the one
        // before.
        Step();
        return std::exchange(heard, {});
    }
    // Searches the scene anew at each call, so once a dialog has been answered the same expression
    // gives the next one in the queue.
    NativeDialog& Shown() { return *Handle(Scene().GetInChildren<NativeDialog>()); }
    // Press and release are both posted before the one frame that handles them.
    void PressBackKey() {
        Use<Input>().Post(Input::KeyDown{Key::Back});
        Use<Input>().Post(Input::KeyUp{Key::Back});
        Step();
    }

    DesktopHost* host = nullptr;
    Handle<CallManager> bridge;
    Handle<Node> listener;
    std::vector<std::string> heard;
};

TEST_F(DesktopHostTest, DialogsQueueAboveEverythingAndAnswerLater) {
    // The first alert names one button and the second names two, which is what decides below
    // whether the negative button shows.
    bridge->Alert("提示", "第一条", "确定", {});
    bridge->Alert("提示", "第二条", "确定", "取消", {});
    ASSERT_EQ(host->QueuedDialogs(), 2);
    Step();
    EXPECT_EQ(Shown().txtMessage->text, "第一条");
    EXPECT_FALSE(Shown().btnNegative->node().IsActive());
    // An ordinary alert carries no sandbox mark; the login and payment dialogs further down name
    // their sandbox kit instead.
    EXPECT_FALSE(Shown().sandboxMark->IsActive());
    // The last canvas in this list is the one drawn on top, and the dialog has to hang directly
    // under it.
    const std::vector<Canvas*> canvases = Canvas::OnScreen();
    EXPECT_EQ(&canvases.back()->node(), Shown().node().Parent()) << "drawn on top";

    // The back key answers the first alert although it has no negative button, and brings up the
    // second. Its answer carries 0 for "which", while the positive button of the second gives -1.
    PressBackKey();
    EXPECT_EQ(Shown().txtMessage->text, "第二条");
    EXPECT_TRUE(Shown().btnNegative->node().IsActive());
    Shown().btnPositive->onClick.Raise();
    // The dialog closes at once, but its answer is still on the way: the app must not be called
    // back from inside the click.
    EXPECT_EQ(host->OpenDialog(), nullptr);
    EXPECT_THAT(heard, IsEmpty()) << "answers come in a later frame";

    const std::vector<std::string> answers = Heard();
    ASSERT_EQ(answers.size(), 2);
    EXPECT_THAT(answers[0], HasSubstr(R"("which":0)"));
    EXPECT_THAT(answers[1], HasSubstr(R"("which":-1)"));
    EXPECT_EQ(host->calls.back().arguments.size(), 5);
}

TEST_F(DesktopHostTest, EachLoginKitHandsOverItsAccount) {
    struct Case {
        const char* channel;
        const char* kit;
        const char* answer;
    };
    // Each row pairs a store channel with the login kit it offers and the one event expected from
    // it. The first two kits have events of their own, WXCode and QQLogin; the others share
    // AccountInfo and are told apart by loginType.
    for (
        const Case& c : std::vector<Case>{
            {"", "wx", "WXCode sandbox_player"},
            {"c1009", "qq", R"(QQLogin {"openid":"sandbox_qq_player"})"},
            {"c1001", "vivo", R"(AccountInfo {"loginType":3,"openid":"sandbox_vivo_player"})"},
            {"c1002", "mi",
             R"(AccountInfo {"loginType":2,"openid":"sandbox_mi_player","uid":"sandbox_mi_player"})"},
            {"c1003", "oppo", R"(AccountInfo {"loginType":4,"openid":"sandbox_oppo_player"})"},
            {"c1004", "huawei", R"(AccountInfo {"loginType":6,"openid":"sandbox_huawei_player"})"},
            {"c1005", "mz", R"(AccountInfo {"loginType":7,"openid":"sandbox_mz_player"})"},
            {"c1010", "samsung", R"(AccountInfo {"loginType":10,"authtoken":"sandbox_samsung_token"})"},
            {"c1012", "meta",
             R"(AccountInfo {"loginType":11,"openid":"sandbox_meta_player","uid":"sandbox_meta_player","sid":"sandbox_meta_session"})"},
            {"c1100", "m4399", R"(AccountInfo {"loginType":5,"openid":"sandbox_m4399_player"})"},
            {"c1101", "jinli", R"(AccountInfo {"loginType":9,"openid":"sandbox_jinli_player"})"},
            {"c1102", "nubia",
             R"(AccountInfo {"loginType":8,"openid":"sandbox_nubia_player","uid":"sandbox_nubia_player"})"},
        }) {
        // The channel is handed over when the host is installed, so every row needs a fresh host.
        Install(c.channel);
        EXPECT_EQ(DollService::Instance()->channel, c.channel);
        bridge->Login(c.kit);
        // Has to be an assertion that stops the test, since the next line reads through this
        // pointer.
        ASSERT_NE(host->OpenDialog(), nullptr) << c.kit;
        EXPECT_THAT(host->OpenDialog()->sandboxKit, HasSubstr("沙盒登录")) << c.kit;
        host->Answer(Which::kPositive);
        EXPECT_THAT(Heard(), ElementsAre(c.answer));
    }
    // The host left by the last row is the one for c1102. A kit that its channel does not offer
    // raises an error at the call and opens no dialog.
    EXPECT_THROW(bridge->Login("vivo"), HostError) << "no vivo kit on the store of nubia";
}

TEST_F(DesktopHostTest, TheWeChatKitReportsACancelAsAFailedLogin) {
    bridge->Login("wx");
    host->Answer(Which::kNegative);
    // The failure comes through the same event that the QQ kit uses, with the text "cancelled",
    // and no WXCode is heard.
    EXPECT_THAT(Heard(), ElementsAre("QQLoginFail cancelled"));
}

TEST_F(DesktopHostTest, TheQQKitKeepsItsSession) {
    Install("c1009");
    AndroidCall& phone = *AndroidCall::AndroidCallIns();
    bridge->Login("qq");
    // Backing out counts as a cancel here and must leave no account behind.
    PressBackKey();
    EXPECT_THAT(Heard(), ElementsAre("QQLoginFail cancelled"));
    EXPECT_TRUE(phone.IsOpenIdEmpty());

    bridge->Login("qq");
    host->Answer(Which::kPositive);
    // With the login just confirmed, three answers are now due, and they arrive in the order of
    // the calls: the login, the user's details, and the login once more because the login screen
    // reports itself ready.
    phone.QueryUserInfo();
    phone.LoginUIReady();
    const std::vector<std::string> answers = Heard();
    ASSERT_EQ(answers.size(), 3);
    EXPECT_THAT(answers[1], HasSubstr(R"("nickname":"沙盒玩家")"));
    EXPECT_EQ(answers[2], answers[0]) << "the kit brings back its session";
    EXPECT_FALSE(phone.IsOpenIdEmpty());
    phone.Logout();
    EXPECT_TRUE(phone.IsOpenIdEmpty());
}

TEST_F(DesktopHostTest, SharesAndTheVendorsQuitAskFirst) {
    Install("c1001");
    // The callback has no owner to end it; it may reach for the fixture because every frame of the
    // test runs while the fixture lives.
    const auto shared = Callback<>::Unowned([this] { heard.push_back("shared"); });
    bridge->Share_WXWebpage(1, "http://page", "来抓娃娃", "d", shared);
    EXPECT_EQ(host->OpenDialog()->title, "分享到朋友圈");
    // A refused share reports nothing at all, neither the event nor the callback. The single pair
    // heard below therefore belongs to the image share that follows.
    host->Answer(Which::kNegative);
    bridge->Share_WXImage(0, "/tmp/a.png", shared);
    host->Answer(Which::kPositive);
    EXPECT_THAT(Heard(), ElementsAre("ShareSuccess", "shared"));

    AndroidCall::AndroidCallIns()->Quit();
    EXPECT_THAT(host->OpenDialog()->sandboxKit, HasSubstr("vivo"));
    // On this channel the quit goes through the vendor's own dialog first, and the engine is asked
    // to quit once that is confirmed.
    host->Answer(Which::kPositive);
    EXPECT_TRUE(engine->IsQuitRequested());
}

TEST_F(DesktopHostTest, CallsAreRecordedAndCanBeScripted) {
    AndroidCall::AndroidCallIns()->ReportRoleInfo("7", "小桃");
    // A script takes the place of the host's own answer to the call of that name. Setting an empty
    // function, as below, takes it away again, and the channel given at installation, here an
    // empty one, is back.
    host->Script("Zenet2Platform_GetChannel", [](const HostArguments&) { return std::string("c1004"); });
    EXPECT_EQ(AndroidCall::AndroidCallIns()->GetChannel(), "c1004");
    host->Script("Zenet2Platform_GetChannel", {});
    EXPECT_EQ(AndroidCall::AndroidCallIns()->GetChannel(), "");
    // Both calls go straight to the port. A login without its arguments and a name that the host
    // does not know are errors rather than calls passed over in silence.
    EXPECT_THROW(Use<HostPort>().Call("Zenet2Platform_Login"), HostError);
    EXPECT_THROW(Use<HostPort>().Call("Zenet2Platform_Nothing"), HostError);
    // Comes first because Install emptied the list. The recorded call keeps its name and its
    // arguments as text, in order.
    EXPECT_EQ(host->calls.front(),
              (DesktopHost::ReceivedCall{"Zenet2Platform_ReportRoleInfo", {"7", "小桃"}}));
}

/// A player signed in to the sandbox server.
class SandboxPayment : public DesktopHostTest {
protected:
    // The server address has to be set before the service starts. Registering hands back an id and
    // a password, and its callback logs in with them, so the frames at the end must carry two
    // answers, one after the other.
    SandboxPayment() {
        Settings().UseServer(sandbox.Url());
        manager = DollServiceManager::Instance();
        manager->service->Init();
        manager->Register("", "", 1, 0, "",
                          {manager.Get(), [this](std::int64_t userId, const std::string& password) {
                               manager->Login(userId, password, {});
                           }});
        Step(3);
    }

    /// The pay text of a new WeChat order for a coin pack, and its id.
    std::pair<int, std::string> Order() {
        // The callback writes into this local by reference, so the answer has to come in the one
        // frame below, while the method still runs.
        std::pair<int, std::string> order;
        manager->Order_WX(CoinPack,
                          Callback<int, const std::string&>::Unowned([&](int id, const std::string& text) {
                              order = {id, text};
                          }));
        Step();
        return order;
    }
    int Status(int orderId) {
        // Stays -1 if no answer comes, which tells a silent server from an unpaid order, 0, and a
        // paid one, 1.
        int status = -1;
        manager->OrderQuery(orderId, Callback<int, int>::Unowned([&](int paid, int) { status = paid; }));
        Step();
        return status;
    }
    Callback<> Paid() {
        return Callback<>::Unowned([this] { heard.push_back("paid"); });
    }
    // Keeps the code in the text, so that code 6001 is heard as "failed 6001".
    Callback<int> Failed() {
        return Callback<int>::Unowned(
            [this](int code) { heard.push_back("failed " + std::to_string(code)); });
    }

    sandbox::Sandbox sandbox;
    Handle<DollServiceManager> manager;
};

TEST_F(SandboxPayment, AConfirmedPaymentIsSettledWithTheSandbox) {
    ASSERT_TRUE(manager->loggedIn);
    const auto [orderId, payText] = Order();
    bridge->Pay_WX(payText, Paid(), Failed());
    EXPECT_EQ(host->OpenDialog()->sandboxKit, "沙盒支付 · 微信支付");
    host->Answer(Which::kPositive);
    Step();  // The sandbox answers.
    // The event for the whole app is raised before the callback of this one payment.
    EXPECT_THAT(Heard(), ElementsAre("PaySuccess", "paid"));
    EXPECT_EQ(Status(orderId), 1);

    // A payment backed out of reports code 6001 twice, first as the event and then to its own
    // failure callback; the callback for success stays silent.
    bridge->Pay_Alipay(Order().second, Paid(), Failed());
    PressBackKey();
    EXPECT_THAT(Heard(), ElementsAre("ErrorCode 6001", "failed 6001"));
}

TEST_F(SandboxPayment, AnyOtherServerMakesItAnError) {
    // A server that does answer, but with a text that is no settlement. The second address below
    // stands for the other case, a port where no server is expected to listen.
    LoopbackServer elsewhere([](LoopbackServer::Exchange& exchange) { exchange.answer = "welcome"; });
    const auto [orderId, payText] = Order();
    for (const std::string& address : {elsewhere.Address(), std::string("http://127.0.0.1:1")}) {
        // Changed on the running host: the address is looked up for each payment, so no new
        // installation is needed.
        host->options.apiAddress = address;
        bridge->Pay_WX(payText, Paid(), Failed());
        host->Answer(Which::kPositive);
        Step();
        EXPECT_THAT(Heard(), ElementsAre("ErrorCode -1", "failed -1")) << address;
    }
    // One log line for each of the two addresses.
    EXPECT_EQ(log.Take("did not settle"), 2);
    // The sandbox that issued the order was not told of a payment, so the order stays unpaid
    // there.
    EXPECT_EQ(Status(orderId), 0);
}

}  // namespace
}  // namespace morvelle::desktop
