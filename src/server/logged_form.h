#pragma once

#include <string>
#include <string_view>

namespace morvelle {

/// A body as it may appear in the log: the values of secret members are starred out, at any depth.
std::string LoggedForm(std::string_view json);

}  // namespace morvelle
