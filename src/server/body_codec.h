#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace morvelle {

struct CodecError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The form of every request and response body: text, gzipped, then encrypted with AES-128-CBC and PKCS#7.
class BodyCodec {
public:
    /// The most text that a body may unpack to.
    static constexpr size_t kMostTextBytes = 16 << 20;

    /// Throws `CodecError` unless both are 16 bytes long.
    BodyCodec(std::string key, std::string iv);

    std::string Encode(std::string_view text) const;
    /// Throws `CodecError` for anything but a whole body made with the same key.
    std::string Decode(std::string_view body) const;

private:
    enum class Direction { Decrypt, Encrypt };
    std::string Cipher(std::string_view input, Direction direction) const;

    std::string key_;
    std::string iv_;
};

}  // namespace morvelle
