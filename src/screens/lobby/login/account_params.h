#pragma once

#include <string>
#include <string_view>

// What the server is told about an external account when it registers one.
namespace morvelle::AccountParams {

/// {"openid": openid}
std::string OpenIdThirdParam(std::string_view openid);
/// {"openid": "qx_phone" + phone, "code": code, "msg_id": msgId}
std::string PhoneThirdParam(std::string_view phone, std::string_view code, std::string_view msgId);
/// The vendor's account data as the server of each channel wants it for a new account. `samsungUid` is the
/// vendor user id that the failed token check handed back.
std::string ChannelAccountJson(std::string_view channelName, std::string_view accountJson,
                               std::string_view name, std::string_view samsungUid);
/// The address of built-in avatar `index`, 0 to 31, on the avatar host.
std::string AvatarAddress(int index);
/// Why a chosen name cannot be taken, or empty when it can.
std::string NameProblem(std::string_view name);

}  // namespace morvelle::AccountParams
