#include "desktop/host/sandbox_kits.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/json.h"

namespace morvelle::desktop::SandboxKits {

using engine::DumpJson;

/// The vendor login that hands over a token in place of an open id.
constexpr int kTokenLogin = 10;

std::string DisplayName(const std::string& kit) {
    static const std::map<std::string, std::string> names{
        {"wx", "微信"},     {"WX", "微信支付"},   {"WXImage", "微信"}, {"WXWebpage", "微信"},
        {"qq", "QQ"},       {"Alipay", "支付宝"}, {"H5", "网页支付"},  {"vivo", "vivo"},
        {"mi", "小米"},     {"oppo", "OPPO"},     {"huawei", "华为"},  {"mz", "魅族"},
        {"ysdk", "应用宝"}, {"samsung", "三星"},  {"meta", "Meta"},    {"m4399", "4399"},
        {"jinli", "金立"},  {"nubia", "努比亚"},
    };
    const auto found = names.find(kit);
    return found == names.end() ? kit : found->second;
}

std::string VendorAccount(const std::string& kit, int loginType) {
    engine::Json account{{"loginType", loginType}};
    if (loginType == kTokenLogin) {
        account["authtoken"] = "sandbox_" + kit + "_token";
        return DumpJson(account);
    }
    // The sandbox's vendors know a player by one id. The kits whose account also carries a user id of its
    // own give that same id: the new accounts of "mi" and "meta" are registered by it, without the open id,
    // and the orders of "nubia" and "meta" name their payer by it.
    const std::string player = "sandbox_" + kit + "_player";
    account["openid"] = player;
    if (kit == "mi" || kit == "meta" || kit == "nubia") account["uid"] = player;
    // The session that the orders of "meta" carry.
    if (kit == "meta") account["sid"] = "sandbox_meta_session";
    return DumpJson(account);
}

std::string QQLogin() {
    return DumpJson({{"openid", "sandbox_qq_player"}});
}

std::string QQUserInfo() {
    return DumpJson(
        {{"nickname", "沙盒玩家"}, {"picture_large", ""}, {"gender", "女"}, {"openid", "sandbox_qq_player"}});
}

PayErrors PayErrorsOf(const std::string& type) {
    if (type == "Alipay") return {.cancelled = 6001, .failed = 4000};
    return {.cancelled = -2, .failed = -1};
}

}  // namespace morvelle::desktop::SandboxKits
