/*
 * Takes apart addresses that carry messages to the app and escapes text for use in addresses.
 * Parsing splits at the separators before it decodes, so an escaped "&" or "=" stays part of its
 * value. Both encoders share one loop and differ only in which bytes they keep.
 */
#include "engine/platform/web_address.h"

#include <fmt/format.h>

#include "engine/core/strings.h"

namespace engine {
namespace {

bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

/// The characters that mean something in an address, and "%" for escapes that are there already.
bool ShapesAddress(unsigned char c) {
    return std::string_view(":/?#[]@!$&'()*+,;=%").find(static_cast<char>(c)) != std::string_view::npos;
}

// Returns -1 for anything but a hexadecimal digit, which Decode uses to spot malformed escapes.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// Query-string decoding: "+" is a space, and a malformed escape stays as it is.
std::string Decode(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        // "a%20b+c" becomes "a b c", while "100%" and "%4" lack two digits after the sign and stay
        // unchanged.
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

template <class Keep>
std::string EncodeExcept(std::string_view text, Keep keep) {
    std::string encoded;
    for (const char c : text) {
        // Unsigned, so that a byte above 127 prints as two digits: "é" in UTF-8 becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        encoded += keep(byte) ? std::string(1, c) : fmt::format("%{:02X}", byte);
    }
    return encoded;
}

}  // namespace

WebMessage ParseWebMessage(std::string_view address) {
    WebMessage message{.raw = std::string(address)};
    const size_t colon = address.find(':');
    if (colon == std::string_view::npos) return message;
    message.scheme = ToLowerAscii(address.substr(0, colon));
    std::string_view rest = address.substr(colon + 1);
    rest = rest.substr(0, rest.find('#'));
    const size_t question = rest.find('?');
    const std::string_view path = rest.substr(0, question);
    const size_t first = path.find_first_not_of('/');
    if (first != std::string_view::npos)
        message.path = Decode(path.substr(first, path.find_last_not_of('/') + 1 - first));
    if (question == std::string_view::npos) return message;
    for (const std::string_view pair : Split(rest.substr(question + 1), "&")) {
        const size_t equals = pair.find('=');
        // A name that occurs twice keeps its last value, and one without "=" gets an empty value.
        message.arguments[Decode(pair.substr(0, equals))] =
            equals == std::string_view::npos ? "" : Decode(pair.substr(equals + 1));
    }
    return message;
}

std::string PercentEncode(std::string_view text) {
    return EncodeExcept(text, IsUnreserved);
}

// As "%" is kept, existing escapes are not escaped twice: "a b%20c" becomes "a%20b%20c", where
// PercentEncode would give "a%20b%2520c".
std::string EncodeAddress(std::string_view address) {
    return EncodeExcept(address, [](unsigned char c) { return IsUnreserved(c) || ShapesAddress(c); });
}

bool IsWebAddress(std::string_view address) {
    const std::string lower = ToLowerAscii(address.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

}  // namespace engine
