#pragma once

#include <string>

#include "engine/assets/json.h"

// Reading what the host's login kits hand over. Each reader throws `JsonError` on a payload that it cannot
// read, which fails the sign-in.
namespace morvelle::HostPayload {

/// The payload as a JSON object.
engine::Json Read(const std::string& payload);
/// The member's text, empty when the object has none.
std::string MemberText(const engine::Json& object, const char* member);

}  // namespace morvelle::HostPayload
