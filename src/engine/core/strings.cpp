/*
 * Converts between UTF-8 bytes and code points, and offers small text helpers. Decoding eats a
 * view from the front and turns bad input into a replacement character instead of failing, so Trim
 * can test whole code points and encode what is left. Lowering, replacing and splitting work on
 * the bytes directly.
 */
#include "engine/core/strings.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

char32_t TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The count of leading one bits is the length of the sequence: 0xE2 is 11100010, so three
    // bytes. A count of one is a stray continuation byte.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return kReplacement;

    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i, text.remove_prefix(1)) {
        // The offending byte stays in the view and is read afresh as the next lead.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
        c = c << 6 | (text.front() & 0x3F);
    }
    // The least value for each length rejects overlong forms: C0 80 decodes to 0, below 0x80.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid = c >= kLeast[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    return valid ? c : kReplacement;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    while (!text.empty()) decoded += TakeCodePoint(text);
    return decoded;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string encoded;
    for (const char32_t c : text) {
        const int tail = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        constexpr unsigned char kLead[] = {0x00, 0xC0, 0xE0, 0xF0};
        // U+20AC has a tail of 2, so the lead is 0xE0 | 2 and the bytes come out as E2 82 AC.
        encoded += static_cast<char>(kLead[tail] | c >> 6 * tail);
        for (int i = tail - 1; i >= 0; --i) encoded += static_cast<char>(0x80 | (c >> 6 * i & 0x3F));
    }
    return encoded;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x2000 && c <= 0x200A) ||
           std::u32string_view(U" \x85\xA0\u1680\u2028\u2029\u202F\u205F\u3000").find(c) !=
               std::u32string::npos;
}

std::string Trim(std::string_view text) {
    const std::u32string decoded = DecodeUtf8(text);
    std::u32string_view rest = decoded;
    while (!rest.empty() && IsWhiteSpace(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && IsWhiteSpace(rest.back())) rest.remove_suffix(1);
    return EncodeUtf8(rest);
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    return lower;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // Stepping past the inserted text keeps a `to` that contains `from` from being replaced
    // without end. An empty `from` changes nothing.
    for (size_t at = 0; !from.empty() && (at = text.find(from, at)) != text.npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The pieces point into `text`, whose characters must outlive them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0; (start = text.find_first_not_of(separators, start)) != text.npos;) {
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end;
    }
    return pieces;
}

}  // namespace engine
