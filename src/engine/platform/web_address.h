#pragma once

#include <map>
#include <string>
#include <string_view>

// Addresses as the web view reads them.
namespace engine {

/// What a page says to the app by going to `<scheme>://<path>?<arguments>`.
struct WebMessage {
    std::string raw;
    std::string scheme;
    std::string path;                                           ///< Without slashes around it.
    std::map<std::string, std::string, std::less<>> arguments;  ///< Decoded.
};

WebMessage ParseWebMessage(std::string_view address);

/// Percent-encodes every byte but ASCII letters, digits and "-._~", so that a value fits anywhere in an
/// address without changing what the address means.
std::string PercentEncode(std::string_view text);

/// Percent-encodes what an address may not hold as it stands, such as spaces and Chinese characters, and
/// leaves the characters that give the address its shape.
std::string EncodeAddress(std::string_view address);

/// Whether the address is of a web page, http or https.
bool IsWebAddress(std::string_view address);

}  // namespace engine
