#pragma once

#include <string>

#include "frame/prelude.h"

namespace morvelle {

/// The address of a page with its placeholders filled: "{userid}" and "{username}" once the player has
/// logged in, "{channel}" always. The name is percent-encoded, so that a name such as "a&b" stays one value.
std::string PageAddress(std::string address);

}  // namespace morvelle
