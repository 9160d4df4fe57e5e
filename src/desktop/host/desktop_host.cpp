/*
 * Plays the phone host's part on the desktop: `Call` takes a method name with its arguments,
 * records it, and hands it to a scripted reply or to a handler from a fixed table. Handlers that
 * need the player's word push a dialog and return an empty result at once; the answer goes out
 * later through `Send`, when the dialog's callback runs. A confirmed payment takes one step more,
 * an HTTP request to the sandbox server, before its outcome is reported. The login, session and
 * account handlers share one piece of state, `qqSignedIn_`.
 */
#include "desktop/host/desktop_host.h"

#include <nlohmann/json.hpp>
#include "app/build_settings.h"
#include "desktop/host/sandbox_kits.h"

#include "engine/assets/json.h"
#include "engine/platform/http.h"
#include "host/sdk_manager.h"

namespace morvelle::desktop {

using namespace engine;

namespace {

constexpr const char* kReceiver = "RecvManager";
constexpr const char* kSettlePath = "/sandbox/pay";
constexpr double kSettleSeconds = 10;
/// The WeChat scene of a share to the timeline; 0 is a chat.
constexpr int kTimeline = 1;

// The id travels out and back, so that the caller can tell which of several alerts was answered:
// alert "7" closed with its positive button gives {"alertId":"7","which":-1}.
std::string AlertResult(const std::string& alertId, int which) {
    return DumpJson({{"alertId", alertId}, {"which", which}});
}

/// The object that the text holds, or an empty one.
Json ReadObject(std::string_view text) {
    // Text that parses to something other than an object, such as "[1]", is treated like text that
    // does not parse. Callers can then ask `contains` without checking the type first.
    try {
        Json json = ParseJson(text);
        return json.is_object() ? json : Json::object();
    } catch (const JsonError&) {
        return Json::object();
    }
}

/// The player is back in the app from a kit's screens, and the kit has no word for it.
void ReturnWithoutAnswer() {
    // Gives the engine one pause and one resume, as a trip to another app would. For a web payment
    // the pause is already on, so the first call changes nothing and the second ends it.
    Engine::Get().SetPaused(true);
    Engine::Get().SetPaused(false);
}

/// Whether the sandbox server said that it settled the order. Any other server says no such thing.
bool SaysPaid(const HttpResponse& response) {
    // An empty or non-JSON body reads as an object without "paid" and so counts as not settled.
    // `contains` has to come first, because indexing a const object by a missing key is undefined.
    // Only the JSON value true passes, not the text "true".
    const Json answer = ReadObject(response.body);
    return response.status == 200 && answer.contains("paid") && answer["paid"] == true;
}

}  // namespace

// The key is the name together with the number of arguments, so a handler may index its arguments
// without checking their count. A method that comes in two lengths, like the alert, needs an entry
// for each.
const std::map<std::pair<std::string, size_t>, DesktopHost::Handler>& DesktopHost::Handlers() {
    static const std::map<std::pair<std::string, size_t>, Handler> handlers{
        {{"Zenet2Platform_Alert", 4}, &DesktopHost::Alert},
        {{"Zenet2Platform_Alert", 5}, &DesktopHost::Alert},
        {{"Zenet2Platform_Login", 1}, &DesktopHost::Login},
        {{"Zenet2Platform_Logout", 0}, &DesktopHost::Logout},
        {{"Zenet2Platform_ChangeAccountLogin", 0}, &DesktopHost::ChangeAccountLogin},
        {{"Zenet2Platform_Pay", 2}, &DesktopHost::Pay},
        {{"Zenet2Platform_Share", 2}, &DesktopHost::Share},
        {{"Zenet2Platform_Quit", 0}, &DesktopHost::Quit},
        {{"Zenet2Platform_QueryUserInfo", 0}, &DesktopHost::QueryUserInfo},
        {{"Zenet2Platform_LoginUIReady", 0}, &DesktopHost::LoginUIReady},
        {{"Zenet2Platform_GetChannel", 0}, &DesktopHost::GetChannel},
        {{"Zenet2Platform_IsOpenIdEmpty", 0}, &DesktopHost::IsOpenIdEmpty},
        {{"Zenet2Platform_ReportRoleInfo", 2}, &DesktopHost::Note},
        {{"Zenet2Platform_Ready", 0}, &DesktopHost::Note},
        {{"Zenet2Platform_FillMetaOrder", 1}, &DesktopHost::Note},
    };
    return handlers;
}

HostResult DesktopHost::Call(const std::string& method, const HostArguments& arguments) {
    // Recorded before anything can throw, so `calls` also shows methods that the host then
    // refuses.
    calls.push_back({method, arguments});
    // A script is found by name alone and comes before the table. It therefore answers for any
    // number of arguments, and for names that the table does not have.
    if (const auto scripted = scripts_.find(method); scripted != scripts_.end())
        return scripted->second(arguments);
    const auto handler = Handlers().find({method, arguments.size()});
    if (handler == Handlers().end())
        throw HostError(fmt::format("The host has no {} of {} arguments", method, arguments.size()));
    return (this->*handler->second)(arguments);
}

// `Call` invokes whatever it finds in `scripts_`, so an empty reply must be erased rather than
// stored; calling an empty std::function throws.
void DesktopHost::Script(const std::string& method, Reply reply) {
    if (reply) {
        scripts_[method] = std::move(reply);
    } else {
        scripts_.erase(method);
    }
}

void DesktopHost::Send(const std::string& callback, std::string payload) {
    Use<HostPort>().Post(kReceiver, "Platform2Zenet_" + callback, std::move(payload));
}

HostResult DesktopHost::Alert(const HostArguments& arguments) {
    const bool twoButtons = arguments.size() == 5;
    // The id is last in both forms: with four arguments it is at index 3, with five the negative
    // label is at 3 and the id at 4. The callback copies it, since it runs after `arguments` may
    // be gone.
    const std::string& alertId = arguments.back();
    dialogs_.Push(
        {.title = arguments[0],
         .message = arguments[1],
         .positive = arguments[2],
         .negative = twoButtons ? arguments[3] : "",
         .onAnswer = {this, [alertId](int which) { Send("OnAlertResult", AlertResult(alertId, which)); }}});
    return {};
}

HostResult DesktopHost::Login(const HostArguments& arguments) {
    const std::string& kit = arguments[0];
    // The WeChat and QQ kits are accepted on any channel, a vendor's kit only on the channel whose
    // detail names it.
    if (kit != "wx" && kit != "qq" && kit != SDKManager::Instance()->DetailOf(options.channel).Name)
        throw HostError(fmt::format("The host has no login kit named {}", kit));
    AskLogin(kit, "登录");
    return {};
}

HostResult DesktopHost::ChangeAccountLogin(const HostArguments&) {
    const std::string& kit = SDKManager::Instance()->DetailOf(options.channel).Name;
    if (kit.empty()) throw HostError("The app's own login has no accounts to switch between");
    AskLogin(kit, "切换账号");
    return {};
}

// Shared by the first login and the switch of accounts, which differ only in the heading. `kit` is
// captured by value because the answer comes after this call has returned.
void DesktopHost::AskLogin(const std::string& kit, const std::string& heading) {
    const std::string name = SandboxKits::DisplayName(kit);
    dialogs_.Push(
        {.title = fmt::format("用{}账号{}", name, heading),
         .message = fmt::format(
             "这台电脑上没有{}的登录组件。确认后，沙盒会像它一样把一个固定的测试账号交给游戏。", name),
         .positive = "确认登录",
         .negative = "取消",
         .sandboxKit = "沙盒登录 · " + name,
         .onAnswer = {this, [this, kit](int which) {
                          // The host reports a failed or cancelled login of the WeChat and the QQ kit
                          // alike, with the one callback it has for a failed login.
                          if ((kit == "wx" || kit == "qq") && which != Which::kPositive)
                              return Send("OnGetYSDKLoginFail", "cancelled");
                          if (which != Which::kPositive) return;  // The vendors' kits say nothing then.
                          if (kit == "wx") return Send("OnGetWXCode", SandboxKits::kWeChatCode);
                          if (kit == "qq") {
                              // Set only on confirmation, and before the callback is sent. From
                              // here on `IsOpenIdEmpty` gives false, and `LoginUIReady` and
                              // `QueryUserInfo` have something to send, until `Logout`.
                              qqSignedIn_ = true;
                              return Send("OnGetYSDKLoginSucc", SandboxKits::QQLogin());
                          }
                          const int loginType = SDKManager::Instance()->DetailOf(options.channel).LoginType;
                          Send("OnGetAccountInfo", SandboxKits::VendorAccount(kit, loginType));
                      }}});
}

HostResult DesktopHost::Logout(const HostArguments&) {
    // Forgets the QQ session only; no callback announces it.
    qqSignedIn_ = false;
    return {};
}

HostResult DesktopHost::QueryUserInfo(const HostArguments&) {
    // Without a QQ session nothing is sent, and the caller sees the same empty result either way.
    if (qqSignedIn_) Send("OnGetYSDKUserInfo", SandboxKits::QQUserInfo());
    return {};
}

HostResult DesktopHost::LoginUIReady(const HostArguments&) {
    // The QQ kit brings back the session that it still holds.
    if (qqSignedIn_) Send("OnGetYSDKLoginSucc", SandboxKits::QQLogin());
    return {};
}

HostResult DesktopHost::GetChannel(const HostArguments&) {
    return options.channel;
}

HostResult DesktopHost::IsOpenIdEmpty(const HostArguments&) {
    // True until a QQ login is confirmed. Logins through WeChat or a vendor's kit leave it as it
    // was.
    return !qqSignedIn_;
}

// Its entries in the table keep these methods from failing as unknown; `Call` has already recorded
// them.
HostResult DesktopHost::Note(const HostArguments&) {
    return {};
}

// Three ways lead out of the dialog. Confirming settles the order, leaving a web payment or
// switching away only resumes the app, and any other answer to a kit's dialog sends that kit's
// code for a cancelled payment.
HostResult DesktopHost::Pay(const HostArguments& arguments) {
    const std::string& type = arguments[0];
    const std::string& payInfo = arguments[1];
    const bool webPage = type == "H5";
    std::string message =
        fmt::format("这里没有真正的{}，不会扣任何钱。确认后，沙盒服务器把这笔订单记为已付款。",
                    SandboxKits::DisplayName(type));
    if (webPage) message += "\n" + payInfo;
    // The web pay page opens outside the app, which the app notices as a pause.
    if (webPage) Engine::Get().SetPaused(true);
    dialogs_.Push({.title = "确认付款",
                   .message = std::move(message),
                   .positive = "确认付款",
                   .negative = "取消",
                   .sandboxKit = "沙盒支付 · " + SandboxKits::DisplayName(type),
                   .onAnswer = {this, [this, type, payInfo, webPage](int which) {
                                    // For a web payment the app stays paused while the request
                                    // runs; `Settle` ends the pause once the response is in.
                                    if (which == Which::kPositive) return Settle(type, payInfo);
                                    // Coming back through the task switcher rather than through the kit, the
                                    // player brings no word from it.
                                    if (webPage || which == Which::kSwitchedAway)
                                        return ReturnWithoutAnswer();
                                    Send("OnGetErrorCode",
                                         std::to_string(SandboxKits::PayErrorsOf(type).cancelled));
                                }}});
    return {};
}

void DesktopHost::Settle(const std::string& type, const std::string& payInfo) {
    // The address from the command line wins over the build's. The path brings its own leading
    // slash, so the base must not end in one.
    const std::string base = options.apiAddress.empty() ? Settings().apiAddress : options.apiAddress;
    Use<Http>().Send({.url = base + kSettlePath,
                      .body = DumpJson({{"type", type}, {"payInfo", payInfo}}),
                      .contentType = "application/json",
                      .timeoutSeconds = kSettleSeconds},
                     {this, [type](const HttpResponse& response) {
                          const bool paid = SaysPaid(response);
                          // Reaching some server is not enough: a status of 200 without "paid" set
                          // to true is logged here and then reported as a failure to the kits that
                          // report at all.
                          if (!paid)
                              Log::Warning("The sandbox did not settle the payment ({} {})", response.status,
                                           response.error);
                          // The web page tells the app nothing; the app asks the server once it is back.
                          if (type == "H5") return Engine::Get().SetPaused(false);
                          // The failed code is kept apart from the cancelled one that `Pay` sends,
                          // so a refused settlement does not look like the player's own choice.
                          paid
                              ? Send("OnPaySuccess")
                              : Send("OnGetErrorCode", std::to_string(SandboxKits::PayErrorsOf(type).failed));
                      }});
}

HostResult DesktopHost::Share(const HostArguments& arguments) {
    const Json share = ReadObject(arguments[1]);
    // Missing or unreadable share data is no error: without a scene the share goes to a chat, and
    // without a title the dialog speaks of a picture.
    const bool toTimeline = share.contains("scene") && share["scene"] == kTimeline;
    const std::string title = share.contains("title") ? JsonAsText(share["title"]) : "";
    dialogs_.Push({.title = toTimeline ? "分享到朋友圈" : "发送给微信好友",
                   .message = title.empty() ? "一张图片" : title,
                   .positive = "分享",
                   .negative = "取消",
                   .sandboxKit = "沙盒分享 · 微信",
                   .onAnswer = {this, [](int which) {
                                    // The kit reports no failed or cancelled share.
                                    if (which == Which::kPositive) Send("OnShareSuccess");
                                }}});
    return {};
}

HostResult DesktopHost::Quit(const HostArguments&) {
    dialogs_.Push({.title = "退出游戏",
                   .message = "要退出游戏吗？",
                   .positive = "退出",
                   .negative = "取消",
                   .sandboxKit = "沙盒退出 · " + SandboxKits::DisplayName(
                                                     SDKManager::Instance()->DetailOf(options.channel).Name),
                   .onAnswer = {this, [](int which) {
                                    // The negative button and the back key leave the app running,
                                    // and no callback tells it that the question was turned down.
                                    if (which == Which::kPositive) Engine::Get().Quit();
                                }}});
    return {};
}

}  // namespace morvelle::desktop
