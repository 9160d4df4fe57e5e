/*
 * Answers what the current store channel needs, from a table of vendor kits and from short lists
 * of codes. The channel is read from DollService on each question, so a change takes effect at
 * once. A new store needs a row in the table and, separately, its code in each list that applies.
 */
#include "host/sdk_manager.h"

#include <algorithm>

#include "server/doll_service.h"

namespace morvelle {

const std::map<std::string, SDKManager::ChannelDetail> SDKManager::channelMap = {
    {"c1001", {"vivo", 3, "VivoPay"}},        {"c1002", {"mi", 2, "MiPay"}},
    {"c1003", {"oppo", 4, "OppoPay"}},        {"c1004", {"huawei", 6, "HuaweiPay"}},
    {"c1005", {"mz", 7, "MeizuPay"}},         {"c1009", {"ysdk", -1, "MidasPay"}},
    {"c1010", {"samsung", 10, "SamsungPay"}}, {"c1012", {"meta", 11, "MetaPay"}},
    {"c1100", {"m4399", 5, "M4399Pay"}},      {"c1101", {"jinli", 9, "JinliPay"}},
    {"c1102", {"nubia", 8, "NubiaPay"}},
};

const SDKManager::ChannelDetail& SDKManager::DetailOf(const std::string& channel) const {
    // Static because the caller gets a reference to it. A code such as "c9999" ends here with
    // login type 1 and empty names, while "c1004" gives "huawei", 6 and "HuaweiPay".
    static const ChannelDetail kOwn{"", 1, ""};
    const auto found = channelMap.find(channel);
    return found == channelMap.end() ? kOwn : found->second;
}

const std::string& SDKManager::Channel() {
    return DollService::Instance()->channel;
}

bool SDKManager::IsOneOf(std::initializer_list<std::string_view> channels) {
    return std::ranges::find(channels, Channel()) != channels.end();
}

bool SDKManager::useSDKLogin() const {
    // The QQ kit has a login flow of its own.
    return useSDKPay() && Channel() != "c1009";
}

bool SDKManager::useSDKPay() const {
    // A row in the table is enough to turn on the vendor's pay, and with it the vendor's login
    // except for "c1009".
    return channelMap.contains(Channel());
}

bool SDKManager::useSDKQuit() const {
    return IsOneOf({"c1001", "c1003", "c1005", "c1100", "c1101"});
}

bool SDKManager::needChangeAccountWhenLogout() const {
    return IsOneOf({"c1002", "c1005", "c1100"});
}

bool SDKManager::needHideButtonLogout() const {
    return IsOneOf({"c1001", "c1003", "c1004", "c1010", "c1012", "c1101", "c1102"});
}

bool SDKManager::needReportRoleInfo() const {
    return IsOneOf({"c1001", "c1003", "c1004"});
}

bool SDKManager::needCallReady() const {
    return IsOneOf({"c1004"});
}

bool SDKManager::useSystemShare() const {
    return IsOneOf({"c1002", "c1004"});
}

}  // namespace morvelle
