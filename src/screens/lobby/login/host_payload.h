#pragma once

#include <string>

#include "engine/assets/json.h"

// Reading what the host's login kits hand over. Each reader throws `JsonError` on a payload that it cannot
// read, which fails the sign-in.
namespace morvelle::HostPayload {

/// The payload as a JSON object.
engine::Json Read(const std::string& payload);
/// The member's text, empty when the object has none or it is null.
std::string MemberText(const engine::Json& object, const char* member);
/// The vendor account's "loginType", which says how the account is known to the server.
int LoginType(const engine::Json& account);

}  // namespace morvelle::HostPayload
