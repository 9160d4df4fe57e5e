#pragma once

#include <optional>
#include <string>

namespace morvelle::ExtensionsString {

/// The app's test for a blank text.
bool IsNullOrWhiteSpace(const std::optional<std::string>& value);

}  // namespace morvelle::ExtensionsString
