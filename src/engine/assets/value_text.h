#pragma once

#include "engine/core/describe.h"

// How templates spell values. Everything here throws `AssetError` on a text that does not fit.
namespace engine {

/// "#rgb", "#rrggbb" or "#rrggbbaa"; nothing for any other text.
std::optional<Color> ParseColor(std::string_view text);

/// Reads a value that stands by itself: no reference, event or record. Lists are separated by spaces.
void ParseValue(std::string_view text, const ValueType& type, void* value, AssetSource& source);

template <class T>
T ParseValue(std::string_view text, AssetSource& source) {
    T value{};
    ParseValue(text, kValueType<T>, &value, source);
    return value;
}

}  // namespace engine
