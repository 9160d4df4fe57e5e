/*
 * Treats an absent text as blank, along with one that trims down to nothing.
 */
#include "frame/extensions_string.h"

#include "engine/core/strings.h"

namespace morvelle::ExtensionsString {

bool IsNullOrWhiteSpace(const std::optional<std::string>& value) {
    return !value || engine::Trim(*value).empty();
}

}  // namespace morvelle::ExtensionsString
