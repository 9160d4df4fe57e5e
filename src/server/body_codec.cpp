#include "server/body_codec.h"

#include <openssl/evp.h>
#define ZLIB_CONST
#include <zlib.h>

#include <memory>

namespace morvelle {
namespace {

constexpr size_t kBlockBytes = 16;
constexpr int kGzipWindowBits = MAX_WBITS + 16;  // The 16 selects gzip framing.
constexpr int kDeflateMemoryLevel = 8;

using StreamEnd = std::unique_ptr<z_stream, int (*)(z_stream*)>;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

/// Feeds `input` to `deflate` or `inflate` until the gzip member ends.
std::string Pump(z_stream& stream, int (*step)(z_stream*, int), int flush, std::string_view input) {
    stream.next_in = Bytes(input);
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        char chunk[16384];
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = step(&stream, flush);
        if (status != Z_OK && status != Z_STREAM_END) throw CodecError("the body is not a whole gzip stream");
        output.append(chunk, sizeof chunk - stream.avail_out);
        if (output.size() > BodyCodec::kMostTextBytes) throw CodecError("the body is too large");
    }
    return output;
}

std::string Gzip(std::string_view text) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kDeflateMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    const StreamEnd end(&stream, deflateEnd);
    return Pump(stream, deflate, Z_FINISH, text);
}

std::string Gunzip(std::string_view packed) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) throw std::bad_alloc();
    const StreamEnd end(&stream, inflateEnd);
    return Pump(stream, inflate, Z_NO_FLUSH, packed);
}

}  // namespace

BodyCodec::BodyCodec(std::string key, std::string iv) : key_(std::move(key)), iv_(std::move(iv)) {
    if (key_.size() != kBlockBytes || iv_.size() != kBlockBytes)
        throw CodecError("the AES key and vector must be 16 bytes each");
}

std::string BodyCodec::Encode(std::string_view text) const {
    return Cipher(Gzip(text), Direction::Encrypt);
}

std::string BodyCodec::Decode(std::string_view body) const {
    if (body.size() > kMostTextBytes) throw CodecError("the body is too large");
    return Gunzip(Cipher(body, Direction::Decrypt));
}

std::string BodyCodec::Cipher(std::string_view input, Direction direction) const {
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> cipher(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    std::string output(input.size() + kBlockBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int head = 0, tail = 0;
    const bool done =
        cipher &&
        EVP_CipherInit_ex(cipher.get(), EVP_aes_128_cbc(), nullptr, Bytes(key_), Bytes(iv_),
                          direction == Direction::Encrypt) &&
        EVP_CipherUpdate(cipher.get(), out, &head, Bytes(input), static_cast<int>(input.size())) &&
        EVP_CipherFinal_ex(cipher.get(), out + head, &tail);
    if (!done) throw CodecError("the body is damaged or was made with another key");
    output.resize(head + tail);
    return output;
}

}  // namespace morvelle
