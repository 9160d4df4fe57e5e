/*
 * Turns the text of a template's attribute into a typed value or throws `AssetError`. `ParseValue`
 * switches on the kind in the `ValueType` and writes through an untyped pointer, so `value` must
 * point to an object of exactly the described type. Optionals and lists call it again for their
 * elements, in the slots that `append` supplies.
 */
#include "engine/assets/value_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/asset_source.h"
#include "engine/core/strings.h"

namespace engine {
namespace {

template <class T>
T Expect(std::optional<T> value, std::string_view text, std::string_view wanted) {
    if (!value) throw AssetError(fmt::format("\"{}\" is not {}", text, wanted));
    return *value;
}

float ParseFloat(std::string_view text) {
    // Infinity and NaN are turned into a failed parse, so that they end in the same error.
    const auto number = ParseNumber<float>(text);
    return Expect(number && std::isfinite(*number) ? number : std::nullopt, text, "a number");
}

/// One number stands for all of them.
template <class Vector>
Vector ParseVector(std::string_view text) {
    const auto words = Split(text);
    // "2" gives (2, 2, 2) for a `Vec3`, while "2 3" is an error there.
    if (words.size() == 1) return Vector(ParseFloat(words[0]));
    if (std::ssize(words) != Vector::length())
        throw AssetError(fmt::format("\"{}\" is not {} numbers", text, Vector::length()));
    Vector vector;
    for (int i = 0; i < Vector::length(); ++i) vector[i] = ParseFloat(words[i]);
    return vector;
}

int ParseName(std::string_view text, std::span<const std::string_view> names) {
    const auto found = std::ranges::find(names, text);
    if (found == names.end())
        throw AssetError(fmt::format("\"{}\" is none of: {}", text, fmt::join(names, ", ")));
    // The position is the value, so `ENUM_NAMES` must list the words in the order of the
    // enumerators, from 0.
    return static_cast<int>(found - names.begin());
}

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    std::string digits(text.substr(1));
    // Short forms grow to eight digits: "#f80" becomes "ff8800", then "ff8800ff", which is red
    // 255, green 136, blue 0 and alpha 255.
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() == 6) digits += "ff";
    std::uint32_t rgba = 0;
    const char* end = digits.data() + digits.size();
    // Eight hexadecimal digits just fill the 32 bits. `from_chars` stops at the first character
    // that is no digit, short of `end`, and the text is refused.
    if (digits.size() != 8 || std::from_chars(digits.data(), end, rgba, 16).ptr != end) return std::nullopt;
    return Color::FromBytes(rgba >> 24, rgba >> 16 & 0xFF, rgba >> 8 & 0xFF, rgba & 0xFF);
}

void ParseValue(std::string_view text, const ValueType& type, void* value, AssetSource& source) {
    using Kind = ValueType::Kind;
    constexpr std::string_view kBooleans[] = {"false", "true"};
    switch (type.kind) {
        case Kind::Bool: *static_cast<bool*>(value) = ParseName(text, kBooleans); break;
        case Kind::Int:
            *static_cast<int*>(value) = Expect(ParseNumber<int>(text), text, "a whole number");
            break;
        case Kind::Float: *static_cast<float*>(value) = ParseFloat(text); break;
        case Kind::Text:
            *static_cast<std::string*>(value) = ReplaceAll(std::string(text), "\\n", "\n");
            break;
        case Kind::Vec2: *static_cast<Vec2*>(value) = ParseVector<Vec2>(text); break;
        case Kind::Vec3: *static_cast<Vec3*>(value) = ParseVector<Vec3>(text); break;
        case Kind::Vec4: *static_cast<Vec4*>(value) = ParseVector<Vec4>(text); break;
        case Kind::Color: *static_cast<Color*>(value) = Expect(ParseColor(text), text, "a colour"); break;
        case Kind::Enum: {
            const int index = ParseName(text, type.names);
            // The enumeration's own type is unknown here; `ValueTraits` asserts that it has the
            // size of an int, so its bytes can be copied.
            std::memcpy(value, &index, sizeof index);
            break;
        }
        case Kind::Asset:
            // Neither text resets the pointer, which stays as it was.
            if (!text.empty() && text != "none") type.load(value, source, text);
            break;
        case Kind::Optional:
            if (!text.empty()) ParseValue(text, *type.element, type.append(value), source);
            break;
        case Kind::List:
            // The text replaces the list; when a word fails, those before it are already in.
            type.clear(value);
            for (const auto word : Split(text)) ParseValue(word, *type.element, type.append(value), source);
            break;
        default: throw AssetError("this field cannot be written as an attribute");
    }
}

}  // namespace engine
