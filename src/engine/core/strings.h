#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every text in the engine is UTF-8.
namespace engine {

/// Malformed bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

/// White space as Unicode defines it, the ideographic space included.
bool IsWhiteSpace(char32_t c);
std::string Trim(std::string_view text);
std::string ToLowerAscii(std::string_view text);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
/// The stretches between any of the `separators`, leaving out empty ones.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators = " \t\r\n");

/// The number that the whole of `text` spells, or nothing.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace engine
