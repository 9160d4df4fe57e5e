#pragma once

#include <fmt/core.h>

#include <string>

// How the screens name the person an address belongs to.
namespace morvelle::AddressText {

/// 先生 for 1, 女士 for any other value.
inline std::string Title(int sex) {
    return sex == 1 ? "先生" : "女士";
}

/// "张三 （先生）", with full-width parentheses.
inline std::string ContactLine(const std::string& contact, int sex) {
    return fmt::format("{} （{}）", contact, Title(sex));
}

}  // namespace morvelle::AddressText
