/*
 * Builds the texts that describe an external account at registration, and vets the name chosen for
 * it. The functions keep no state, and the login view calls them right before it registers.
 */
#include "screens/lobby/login/account_params.h"

#include <algorithm>

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include "app/build_settings.h"

#include "engine/assets/json.h"
#include "server/doll_service_manager.h"

namespace morvelle::AccountParams {
namespace {

/// Printable ASCII that is neither a letter nor a digit. Spaces and any other script pass.
bool IsSpecial(char c) {
    // UTF-8 bytes from 0x80 up fall outside this range whether `char` is signed or not, so Chinese
    // names pass. The cast keeps `isalnum` defined for every byte.
    return c >= '!' && c <= '~' && !std::isalnum(static_cast<unsigned char>(c));
}

}  // namespace

std::string OpenIdThirdParam(std::string_view openid) {
    return DumpJson({{"openid", openid}});
}

std::string PhoneThirdParam(std::string_view phone, std::string_view code, std::string_view msgId) {
    engine::Json param;
    param["openid"] = "qx_phone" + std::string(phone);
    param["code"] = code;
    param["msg_id"] = msgId;
    return DumpJson(param);
}

std::string ChannelAccountJson(std::string_view channelName, std::string_view accountJson,
                               std::string_view name, std::string_view samsungUid) {
    if (channelName == "samsung") return OpenIdThirdParam(samsungUid);
    if (channelName != "mi" && channelName != "meta") return std::string(accountJson);
    // From here on the text is parsed, so data that is no JSON throws; `OnPanelInputOK` catches
    // that and fails the sign-in.
    engine::Json account = ParseJson(accountJson);
    // The chosen name wins over one that the kit may have sent.
    if (channelName == "mi") account["name"] = name;
    account.erase("openid");
    return DumpJson(account);
}

std::string AvatarAddress(int index) {
    // The pictures count from one: index 0 gives 01.jpg and index 31 gives 32.jpg.
    return Settings().avatarHost + fmt::format("/img/heads/{:02}.jpg", index + 1);
}

std::string NameProblem(std::string_view name) {
    if (name.empty()) return "名字不能为空。";
    // "a_b" is refused here, while "Tom 7" goes on to the sensitive word check.
    if (std::ranges::any_of(name, IsSpecial)) return "名字含有特殊字符，请修改后重试。";
    if (DollServiceManager::Instance()->SensitiveCheck(name)) return "名字含有敏感字符，请修改后重试。";
    return {};
}

}  // namespace morvelle::AccountParams
