/*
 * Passes the screens' requests on to the Android bridge and brings the host's later answers back
 * to the callbacks that wait for them. OnStart starts Bind, which fetches the bridge and listens
 * to RecvManager; until then the IsReady test turns requests away. Pay and share keep one pair of
 * callbacks each, so a new call replaces the pair before it. Dialogs instead get a random id that
 * travels to the host and comes back with the answer, so several can be open at once.
 */
#include "host/call_manager.h"

#include <climits>
#include <utility>

#include "engine/assets/json.h"
#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "host/android_call.h"
#include "host/recv_manager.h"
#include "host/share_args.h"

namespace morvelle {
namespace {

/// The host may write either member as a number or as a text.
struct AlertResult {
    // Optional, so that OnAlertResult can tell a missing id from a present one and refuse the
    // answer.
    std::optional<std::string> alertId;
    std::optional<std::string> which;
    RECORD(AlertResult, alertId, which)
};

}  // namespace

DESCRIBE(CallManager)

void CallManager::OnStart() {
    StartRoutine(Bind());
}

Routine CallManager::Bind() {
    co_await EndOfFrame();
    // IsReady tests this handle, so requests pass from here on.
    mInsCall = AndroidCall::AndroidCallIns();
    RecvManager& receiver = *RecvManager::Instance();
    receiver.onPaySuccessHandler.Listen({this, &CallManager::OnPaySuccess});
    // The lambda reads share_Success when the answer comes, so it runs the callback of the latest
    // share and not the empty one that was there at binding.
    receiver.onShareSuccessHandler.Listen({this, [this] { share_Success(); }});
    receiver.onGetErrorCodeHandler.Listen({this, &CallManager::OnPayError});
    receiver.onAlertResultHandler.Listen({this, &CallManager::OnAlertResult});
}

void CallManager::Login(const std::string& type) {
    if (IsReady()) mInsCall->Login(type);
}

void CallManager::ReportRoleInfo(const std::string& userId, const std::string& userName) {
    if (IsReady()) mInsCall->ReportRoleInfo(userId, userName);
}

void CallManager::ChangeAccountLogin() {
    if (IsReady()) mInsCall->ChangeAccountLogin();
}

bool CallManager::IsWXAppInstalled() {
    // Answers false before Bind has run, as the && stops before the empty handle is used.
    return IsReady() && mInsCall->IsWXAppInstalled();
}

void CallManager::Share_WXImage(int scene, const std::string& imgPath, Callback<> onSuccess,
                                Callback<int> onError) {
    Share("WXImage", ToJson(ShareWXImageArgs{scene, imgPath}), std::move(onSuccess), std::move(onError));
}

void CallManager::Share_WXWebpage(int scene, const std::string& webpageUrl, const std::string& title,
                                  const std::string& description, Callback<> onSuccess,
                                  Callback<int> onError) {
    Share("WXWebpage", ToJson(ShareWXWebpageArgs{scene, webpageUrl, title, description}),
          std::move(onSuccess), std::move(onError));
}

void CallManager::Share(const std::string& type, const std::string& shareInfo, Callback<> onSuccess,
                        Callback<int> onError) {
    if (!IsReady()) return;
    // The host is called before the callbacks are stored: if it throws HostError, the pair of the
    // earlier share stays as it was.
    mInsCall->Share(type, shareInfo);
    share_Success = std::move(onSuccess);
    share_Error = std::move(onError);
}

void CallManager::Pay_Alipay(const std::string& alipayInfo, Callback<> onSuccess, Callback<int> onError) {
    Pay_Other("Alipay", alipayInfo, std::move(onSuccess), std::move(onError));
}

void CallManager::Pay_WX(const std::string& wxInfo, Callback<> onSuccess, Callback<int> onError) {
    Pay_Other("WX", wxInfo, std::move(onSuccess), std::move(onError));
}

void CallManager::Pay_H5(const std::string& payUrl, Callback<> onSuccess, Callback<int> onError) {
    Pay_Other("H5", payUrl, std::move(onSuccess), std::move(onError));
}

void CallManager::Pay_Other(const std::string& platform, const std::string& otherPayInfo,
                            Callback<> onSuccess, Callback<int> onError) {
    if (!IsReady()) return;
    // As in Share, a HostError leaves here before the pair of the earlier payment is replaced.
    mInsCall->Pay(platform, otherPayInfo);
    pay_Success = std::move(onSuccess);
    pay_Error = std::move(onError);
}

void CallManager::OnPaySuccess() {
    // A payment is made once: a repeated or late success has no call left to answer.
    const Callback<> paid = std::exchange(pay_Success, {});
    // Cleared before the callback runs: a payment begun inside it stores a new pair, which a later
    // clearing would wipe out.
    pay_Error = {};
    paid();
}

void CallManager::OnPayError(const std::string& code) {
    // A text without a number, such as "cancel", is logged below and does not reach the caller.
    const auto number = ParseNumber<int>(Trim(code));
    if (!number) return Log::Error("The host's pay error is unreadable: {}", code);
    pay_Error(*number);
}

void CallManager::Alert(const std::string& title, const std::string& message,
                        const std::string& positionButton, Callback<int> callback) {
    // Expect runs only when the bridge is ready, so a refused dialog leaves no entry in the table.
    if (IsReady()) mInsCall->Alert(title, message, positionButton, Expect(std::move(callback)));
}

void CallManager::Alert(const std::string& title, const std::string& message,
                        const std::string& positionButton, const std::string& negativeButton,
                        Callback<int> callback) {
    if (IsReady())
        mInsCall->Alert(title, message, positionButton, negativeButton, Expect(std::move(callback)));
}

void CallManager::Tell(const std::string& message, Callback<int> then) {
    Alert("提示", message, "确定", std::move(then));
}

void CallManager::Confirm(const std::string& message, Callback<> onConfirmed) {
    // onConfirmed is captured by copy, because the answer comes after Confirm has returned.
    Alert("提示", message, "确定", "取消", {this, [onConfirmed](int which) {
                                                if (which == kPositive) onConfirmed();
                                            }});
}

// Draws from the whole int range, negatives included, and returns the first number for which
// `exist` is false. A predicate that is true for every number would keep it looping.
int CallManager::GetUniqueRandom(const std::function<bool(int)>& exist) {
    while (true) {
        const int number = Random().Int(INT_MIN, INT_MAX);
        if (!exist(number)) return number;
    }
}

std::string CallManager::Expect(Callback<int> callback) {
    std::string id = std::to_string(
        GetUniqueRandom([this](int number) { return nativeAlertDict.contains(std::to_string(number)); }));
    // The id has to be free here: emplace leaves an existing entry alone and would drop the new
    // callback.
    nativeAlertDict.emplace(id, std::move(callback));
    return id;
}

void CallManager::OnAlertResult(const std::string& result) {
    // Unreadable JSON becomes an answer without members, so it fails the same test as an
    // incomplete one.
    const AlertResult answer = TryFromJson<AlertResult>(result).value_or(AlertResult{});
    // With alertId "57" and which "-1" this gives -1, and the dialog entered as "57" gets
    // kPositive. A missing `which` becomes an empty text, which is no number.
    const auto which = ParseNumber<int>(answer.which.value_or(""));
    if (!answer.alertId || !which) return Log::Error("The host's dialog answer is unreadable: {}", result);

    const auto pending = nativeAlertDict.find(*answer.alertId);
    // An id that is not in the table was answered before or never given out, so a repeated answer
    // runs nothing.
    if (pending == nativeAlertDict.end()) return;
    pending->second(*which);
    // Erasing after the callback works because a std::map iterator stays valid while the callback
    // opens further dialogs and so adds entries.
    nativeAlertDict.erase(pending);
}

}  // namespace morvelle
