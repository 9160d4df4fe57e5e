/*
 * Turns each call into a named request to the `HostPort`. Requests that expect no answer go
 * through `DoJavaCall`, which drops the result; the two that return a value go through `Ask`,
 * which checks the type of what comes back.
 */
#include "host/android_call.h"

#include "engine/core/describe.h"

namespace morvelle {
namespace {

// `Result` must be exactly one of the types that `HostResult` can hold, or `get_if` does not
// compile.
template <class Result>
Result Ask(const std::string& methodName) {
    const HostResult result = Use<HostPort>().Call(methodName);
    if (const auto* value = std::get_if<Result>(&result)) return *value;
    // Throwing keeps a wrong answer from passing for an empty channel or a plain false.
    throw HostError(methodName + " gave a result of the wrong type");
}

}  // namespace

DESCRIBE(AndroidCall)

void AndroidCall::DoJavaCall(const std::string& methodName, const HostArguments& args) {
    // Only the name is logged; the arguments, `payInfo` among them, are left out.
    Log::Info("DoJavaCall: {}", methodName);
    Use<HostPort>().Call(methodName, args);
}

void AndroidCall::Login(const std::string& type) {
    DoJavaCall("Zenet2Platform_Login", {type});
}

void AndroidCall::Pay(const std::string& type, const std::string& payInfo) {
    DoJavaCall("Zenet2Platform_Pay", {type, payInfo});
}

void AndroidCall::Share(const std::string& type, const std::string& shareInfo) {
    DoJavaCall("Zenet2Platform_Share", {type, shareInfo});
}

// Both overloads send the same method name, so the number of strings tells them apart: four with
// one button, five with two. The id comes last in both.
void AndroidCall::Alert(const std::string& title, const std::string& message,
                        const std::string& positionButton, const std::string& alertId) {
    DoJavaCall("Zenet2Platform_Alert", {title, message, positionButton, alertId});
}

void AndroidCall::Alert(const std::string& title, const std::string& message,
                        const std::string& positionButton, const std::string& negativeButton,
                        const std::string& alertId) {
    DoJavaCall("Zenet2Platform_Alert", {title, message, positionButton, negativeButton, alertId});
}

void AndroidCall::ReportRoleInfo(const std::string& userId, const std::string& userName) {
    DoJavaCall("Zenet2Platform_ReportRoleInfo", {userId, userName});
}

void AndroidCall::FillMetaOrder(const std::string& order) {
    DoJavaCall("Zenet2Platform_FillMetaOrder", {order});
}

std::string AndroidCall::GetChannel() {
    return Ask<std::string>("Zenet2Platform_GetChannel");
}

bool AndroidCall::IsOpenIdEmpty() {
    return Ask<bool>("Zenet2Platform_IsOpenIdEmpty");
}

void AndroidCall::ChangeAccountLogin() {
    DoJavaCall("Zenet2Platform_ChangeAccountLogin");
}

void AndroidCall::Logout() {
    DoJavaCall("Zenet2Platform_Logout");
}

void AndroidCall::Quit() {
    DoJavaCall("Zenet2Platform_Quit");
}

void AndroidCall::Ready() {
    DoJavaCall("Zenet2Platform_Ready");
}

void AndroidCall::QueryUserInfo() {
    DoJavaCall("Zenet2Platform_QueryUserInfo");
}

void AndroidCall::LoginUIReady() {
    DoJavaCall("Zenet2Platform_LoginUIReady");
}

}  // namespace morvelle
