/*
 * Converts between JSON text and values described by a `ValueType`, using the nlohmann library for
 * the document itself. Reading parses the text into a tree and then walks tree and type together:
 * `Read` picks the conversion by kind, and `ReadRecord` and `ReadList` call back into it for what
 * they hold. Writing does the reverse: `Write` builds a tree from the value and `DumpJson` turns
 * it into text. The walk reaches values through the untyped pointers that the type hands out, so a
 * value must really be of the type passed with it. Failures on the way in surface as `JsonError`.
 */
#include "engine/assets/json.h"

#include <fmt/core.h>
#include <strings.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/strings.h"

namespace engine {
namespace {

using Kind = ValueType::Kind;

// Counts arrays and objects together: 64 open at once pass, the 65th is refused.
constexpr int kMostDepth = 64;

/// The parser is iterative, but copying and writing a document recurse.
void CheckDepth(std::string_view text) {
    // Runs over the raw text before anything is parsed. Surplus closing brackets can take the
    // count below zero, but such text is malformed and the parser refuses it afterwards.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            inString = !inString;
        } else if (inString) {
            // Steps over the escaped character, so that the quote in `\"` does not end the string.
            // Brackets inside strings do not count as nesting.
            i += c == '\\';
        } else if (c == ']' || c == '}') {
            --depth;
        } else if ((c == '[' || c == '{') && ++depth > kMostDepth) {
            throw JsonError("JSON nested too deeply");
        }
    }
}

// Errors name the kind of value and never the value, which may be a secret.
[[noreturn]] void Mismatch(const Json& json, std::string_view wanted) {
    throw JsonError(fmt::format("found {} where {} belongs", json.type_name(), wanted));
}

// Gives the number only if `Integer` can hold it; each branch that fails falls through to the
// mismatch at the end.
template <class Integer>
Integer ReadInteger(const Json& json) {
    // Must come before the test for integers, which is true of unsigned numbers too. Read as
    // signed, a value above the signed 64-bit range would turn negative and could pass the range
    // check.
    if (json.is_number_unsigned()) {
        if (std::in_range<Integer>(json.get<std::uint64_t>())) return json.get<Integer>();
    } else if (json.is_number_integer()) {
        if (std::in_range<Integer>(json.get<std::int64_t>())) return json.get<Integer>();
    } else if (json.is_number_float() || json.is_string()) {
        // A float goes through its decimal text, so that one parser decides for floats and strings
        // alike what counts as a whole number.
        const std::string digits =
            json.is_string() ? json.get<std::string>() : fmt::format("{}", json.get<double>());
        if (const auto number = ParseNumber<Integer>(digits)) return *number;
    }
    Mismatch(json, "a whole number in range");
}

float ReadFloat(const Json& json) {
    const auto number = json.is_number()   ? std::optional(json.get<float>())
                        : json.is_string() ? ParseNumber<float>(json.get<std::string>())
                                           : std::nullopt;
    // Also catches a number that a float cannot hold: 1e39 becomes infinite in the conversion and
    // is refused here.
    if (!number || !std::isfinite(*number)) Mismatch(json, "a number");
    return *number;
}

bool ReadBool(const Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    // Whole numbers other than 0 are true, so 2 reads as true, while 1.0 is a float and ends in
    // the mismatch. Texts must match exactly: "True" is refused.
    if (json.is_number_integer()) return json != 0;
    if (json == "true" || json == "false") return json == "true";
    Mismatch(json, "true or false");
}

// Moves a string out of the document instead of copying it, so a member can be read only once.
// Other plain values give their JSON text: 12 becomes "12".
std::string TakeText(Json& json) {
    if (json.is_structured()) Mismatch(json, "a text");
    return json.is_string() ? std::move(json.get_ref<std::string&>()) : json.dump();
}

DateTime ReadDateTime(const Json& json) {
    const auto instant =
        json.is_string() ? DateTime::Parse(json.get_ref<const std::string&>()) : std::nullopt;
    if (!instant) Mismatch(json, "a date");
    return *instant;
}

// The exact name goes first, so that of two fields that differ only in letter case each can still
// be reached by its own spelling. Returns null for an unknown key.
const Field* MatchKey(const FieldTable& fields, const std::string& key) {
    if (const Field* exact = FindField(fields, key)) return exact;
    for (const Field& field : fields) {
        // Comparing the sizes first keeps a key from matching a longer name that merely starts
        // with it.
        if (field.name.size() == key.size() && strncasecmp(field.name.data(), key.data(), key.size()) == 0)
            return &field;
    }
    return nullptr;
}

void Read(Json& json, const ValueType& type, void* value);

// Fills the record in the order of the document. If two keys match the same field, such as "id"
// and "ID", the later one that is not null wins.
void ReadRecord(Json& json, const FieldTable& fields, void* record) {
    if (!json.is_object()) Mismatch(json, "an object");
    for (auto& [key, member] : json.get_ref<Json::object_t&>()) {
        const Field* field = MatchKey(fields, key);
        if (!field) continue;
        try {
            Read(member, *field->type, field->at(record));
        } catch (const JsonError& error) {
            // Each level puts its field in front as the error passes outwards, which gives a path
            // such as "owner: age: found string where a whole number in range belongs". The name
            // is the table's, not the sender's spelling.
            throw JsonError(fmt::format("{}: {}", field->name, error.what()));
        }
    }
}

// The elements replace what the list held by default rather than adding to it. Each new element is
// filled before the next is appended, so its address need not outlast a growing list.
void ReadList(Json& json, const ValueType& type, void* list) {
    if (!json.is_array()) Mismatch(json, "a list");
    type.clear(list);
    for (Json& element : json) {
        // Dropped, so that nobody who walks a list meets a hole in it.
        if (!element.is_null()) Read(element, *type.element, type.append(list));
    }
}

// Null returns before the kind is looked at. For an optional this means that an element is only
// appended when there is a value to put in it.
void Read(Json& json, const ValueType& type, void* value) {
    if (json.is_null()) return;
    switch (type.kind) {
        case Kind::Bool: *static_cast<bool*>(value) = ReadBool(json); break;
        case Kind::Int: *static_cast<int*>(value) = ReadInteger<int>(json); break;
        case Kind::Long: *static_cast<std::int64_t*>(value) = ReadInteger<std::int64_t>(json); break;
        case Kind::Float: *static_cast<float*>(value) = ReadFloat(json); break;
        case Kind::Text: *static_cast<std::string*>(value) = TakeText(json); break;
        case Kind::DateTime: *static_cast<DateTime*>(value) = ReadDateTime(json); break;
        case Kind::Json: static_cast<JsonText*>(value)->text = DumpJson(json); break;
        case Kind::Optional: Read(json, *type.element, type.append(value)); break;
        case Kind::List: ReadList(json, type, value); break;
        case Kind::Record: ReadRecord(json, type.fields(), value); break;
        default: throw std::logic_error("this kind of field has no JSON form");
    }
}

// Returns null for an empty optional or an empty `JsonText`, and leaves it to the enclosing record
// to drop such members. In a list they stay as null, so the other elements keep their positions.
Json Write(const ValueType& type, const void* value, AbsentMembers absent) {
    const auto element = [&](size_t index) {
        return Write(*type.element, type.at(const_cast<void*>(value), index), absent);
    };
    switch (type.kind) {
        case Kind::Bool: return *static_cast<const bool*>(value);
        case Kind::Int: return *static_cast<const int*>(value);
        case Kind::Long: return *static_cast<const std::int64_t*>(value);
        // Through its shortest text, so that 0.1f is written as 0.1.
        case Kind::Float: return *ParseNumber<double>(fmt::format("{}", *static_cast<const float*>(value)));
        case Kind::Text: return *static_cast<const std::string*>(value);
        case Kind::DateTime: return static_cast<const DateTime*>(value)->ToIso();
        case Kind::Json: {
            // Parsed again so that it nests as a structure and not as a quoted string. Writing
            // therefore throws `JsonError` if the member holds malformed text.
            const std::string& text = static_cast<const JsonText*>(value)->text;
            return text.empty() ? Json() : ParseJson(text);
        }
        case Kind::Optional: return type.size(value) ? element(0) : Json();
        case Kind::List: {
            Json list = Json::array();
            for (size_t i = 0; i < type.size(value); ++i) list.push_back(element(i));
            return list;
        }
        case Kind::Record: {
            Json record = Json::object();
            for (const Field& field : type.fields()) {
                Json member = Write(*field.type, field.In(value), absent);
                if (!member.is_null() || absent == AbsentMembers::WriteNull)
                    record[std::string(field.name)] = std::move(member);
            }
            return record;
        }
        default: throw std::logic_error("this kind of field has no JSON form");
    }
}

}  // namespace

// The depth check has to come first, since the tree it guards against exists once the parser has
// run. With exceptions off, the parser reports failure as a discarded value, which becomes our own
// error without the library's message.
Json ParseJson(std::string_view text) {
    CheckDepth(text);
    Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) throw JsonError("malformed JSON");
    return json;
}

// An indent of -1 puts everything on one line. The library's default for malformed UTF-8 would be
// to throw.
std::string DumpJson(const Json& json) {
    return json.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

std::string JsonAsText(const Json& json) {
    return json.is_string() ? json.get<std::string>() : DumpJson(json);
}

// A null for the whole document is refused, because `Read` would skip it and leave the caller with
// defaults that look like a result. When this throws, members read before the error keep their new
// values.
void ReadJson(std::string_view text, const ValueType& type, void* value) {
    Json json = ParseJson(text);
    if (json.is_null()) Mismatch(json, "a value");
    Read(json, type, value);
}

std::string WriteJson(const ValueType& type, const void* value, AbsentMembers absent) {
    return DumpJson(Write(type, value, absent));
}

}  // namespace engine
