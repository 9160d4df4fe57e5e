#include <openssl/evp.h>

#include <fmt/format.h>

#include <memory>

#include "app/build_settings.h"
#include "engine/assets/json.h"
#include "fuzz/targets.h"
#include "server/body_codec.h"
#include "server/records/every_call.h"

namespace fuzz {
namespace {

using namespace morvelle;

/// The build's own key, read without an engine, as the sandbox reads it.
const BuildSettings& Keys() {
    static const BuildSettings settings;
    return settings;
}

/// The bytes encrypted as the codec would, without the gzip, so that `Decode` unpacks whatever they are.
std::string EncryptOnly(std::string_view bytes) {
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> cipher(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    std::string output(bytes.size() + 16, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    const auto* key = reinterpret_cast<const unsigned char*>(Keys().aesKey.data());
    const auto* iv = reinterpret_cast<const unsigned char*>(Keys().aesIv.data());
    int head = 0, tail = 0;
    if (!EVP_EncryptInit_ex(cipher.get(), EVP_aes_128_cbc(), nullptr, key, iv) ||
        !EVP_EncryptUpdate(cipher.get(), out, &head, reinterpret_cast<const unsigned char*>(bytes.data()),
                           static_cast<int>(bytes.size())) ||
        !EVP_EncryptFinal_ex(cipher.get(), out + head, &tail))
        throw std::runtime_error("AES is not available");
    output.resize(head + tail);
    return output;
}

/// A body that fails must fail with the codec's own error, which the transport reports.
void DecodeOrRefuse(const BodyCodec& codec, std::string_view body) {
    try {
        codec.Decode(body);
    } catch (const CodecError&) {
    }
}

/// Reading any text gives a record or a `JsonError`; what was read writes out and reads back the same.
template <class Response>
void ReadAs(std::string_view text) {
    Response response;
    try {
        response = engine::FromJson<Response>(text);
    } catch (const engine::JsonError&) {
        return;
    }
    const std::string written = engine::ToJson(response);
    std::string again;
    try {
        again = engine::ToJson(engine::FromJson<Response>(written));
    } catch (const engine::JsonError& error) {
        throw Finding(fmt::format("{} cannot read what it wrote ({}): {}", Response::kRecordName,
                                  error.what(), written));
    }
    if (again != written)
        throw Finding(fmt::format("{} changes on a second reading: {} became {}", Response::kRecordName,
                                  written, again));
}

template <class... Request>
void ReadAsEveryAnswer(std::string_view text, RecordList<Request...>) {
    (ReadAs<typename Request::Response>(text), ...);
}

}  // namespace

void BodyRecords::Run(std::string_view bytes) {
    static const BodyCodec codec(Keys().aesKey, Keys().aesIv);
    DecodeOrRefuse(codec, bytes);
    DecodeOrRefuse(codec, EncryptOnly(bytes));
    if (codec.Decode(codec.Encode(bytes)) != bytes)
        throw Finding("the codec does not give back what it packed");
    ReadAsEveryAnswer(bytes, EveryRequest{});
}

}  // namespace fuzz
