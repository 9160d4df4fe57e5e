#pragma once

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>

#include "engine/core/fields.h"

// JSON for anything with a field table, and for lists of such things.
//
// Reading: a key fills the member of that name, else the one that matches ignoring letter case, else it is
// skipped; a missing or null value leaves the default. Numbers and texts convert into one another where
// nothing is lost. Writing: compact, members in the order of the table.
namespace engine {

/// A JSON document that keeps its members in order. Include <nlohmann/json.hpp> to look inside.
using Json = nlohmann::ordered_json;

struct JsonError : std::runtime_error {
    using runtime_error::runtime_error;
};

enum class AbsentMembers { Omit, WriteNull };

/// Throws `JsonError` for malformed text, and for nesting deeper than any sender has reason to use.
Json ParseJson(std::string_view text);
/// Compact text. Malformed UTF-8 is replaced rather than refused.
std::string DumpJson(const Json& json);
/// A string's own characters, and the JSON text of any other value.
std::string JsonAsText(const Json& json);

void ReadJson(std::string_view text, const ValueType& type, void* value);
std::string WriteJson(const ValueType& type, const void* value, AbsentMembers absent);

/// Throws `JsonError` when the text is malformed or a value does not fit its member.
template <class T>
T FromJson(std::string_view text) {
    T value{};
    ReadJson(text, kValueType<T>, &value);
    return value;
}

template <class T>
std::optional<T> TryFromJson(std::string_view text) {
    try {
        return FromJson<T>(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

template <class T>
std::string ToJson(const T& value, AbsentMembers absent = AbsentMembers::Omit) {
    return WriteJson(kValueType<T>, &value, absent);
}

}  // namespace engine
