#pragma once

#include <string>

#include "frame/extensions_string.h"

namespace morvelle {

/// A player's name as the screens show it: a guest, whose name is blank, is "游客".
inline std::string PlayerName(const std::string& name) {
    return ExtensionsString::IsNullOrWhiteSpace(name) ? "游客" : name;
}

}  // namespace morvelle
