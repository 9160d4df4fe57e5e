#pragma once

#include <string>

// What the sandbox's stand-ins for the vendors' kits say and answer.
namespace morvelle::desktop::SandboxKits {

/// The name that a player knows a kit by: "微信", "支付宝", "网页支付", "华为" and so on.
std::string DisplayName(const std::string& kit);

/// The account payload of "Platform2Zenet_OnGetAccountInfo" for a vendor's kit, always the same player, with
/// every member that the app reads of that kit's account.
std::string VendorAccount(const std::string& kit, int loginType);
/// The answers of the QQ kit.
std::string QQLogin();
std::string QQUserInfo();
/// The authorisation code that the WeChat kit hands over.
inline constexpr const char* kWeChatCode = "sandbox_player";

/// The error codes of a payment, by the pay type that the kit was handed.
struct PayErrors {
    int cancelled;
    int failed;
};
PayErrors PayErrorsOf(const std::string& type);

}  // namespace morvelle::desktop::SandboxKits
