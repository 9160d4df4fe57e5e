/*
 * Compares two ways of reading the same encrypted, compressed mailbox page: the app's codec with
 * its record mapping, and direct calls to OpenSSL, zlib and the JSON parser. The page is built and
 * encoded once, before any timing, and both ways then start from the same bytes in every run. Each
 * adds the number of mails it found to one counter, which is checked at the end.
 */
#include "bench/mail_decode.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include "bench/samples.h"
#include "engine/assets/json.h"
#include "server/body_codec.h"
#include "server/records/mail.h"

namespace morvelle::bench {
namespace {

/// The mailbox asks for its mails in one page of this many.
constexpr int kMails = 1000;
// Key and initialisation vector are 16 bytes each, as AES-128 in CBC mode needs; the codec and
// `Decrypt` must share them.
const std::string kKey = "0123456789abcdef";
const std::string kIv = "fedcba9876543210";

/// A page as the server sends it: mails of several kinds, with prizes and Chinese text.
std::string MailPage() {
    // Fields vary with the id, so the mails are not copies of each other. Mail 12 gets type 1,
    // status 0, a link, three of item 3 and one doll 12.
    MailListResponse page;
    for (int id = 1; id <= kMails; ++id) {
        auto mail = std::make_shared<MailListItem>();
        mail->id = id;
        mail->title = fmt::format("活动奖励 第{}期", id);
        mail->type = id % 3 == 0 ? 1 : 2;
        mail->userId = 100000 + id;
        mail->content =
            fmt::format("恭喜您在本周的抓娃娃活动中获得奖励，请在有效期内领取。编号 {}", id * 7919);
        mail->prize =
            fmt::format(R"([{{"itemId":{},"num":{}}},{{"dollId":{},"num":1}}])", id % 9, id % 5 + 1, id % 40);
        mail->status = id % 2;
        mail->resLink = id % 4 == 0 ? fmt::format("https://example.com/mail/{}.png", id) : "";
        mail->deadline = DateTime{1'700'000'000'000 + id * 60'000LL};
        mail->createTime = DateTime{1'690'000'000'000 + id * 60'000LL};
        mail->updateTime = mail->createTime;
        page.list.push_back(std::move(mail));
    }
    return ToJson(page);
}

std::string Decrypt(std::string_view body) {
    EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
    // One block more than the body, as OpenSSL may ask for that much room while decrypting.
    std::string plain(body.size() + 16, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int head = 0, tail = 0;
    EVP_DecryptInit_ex(cipher, EVP_aes_128_cbc(), nullptr,
                       reinterpret_cast<const unsigned char*>(kKey.data()),
                       reinterpret_cast<const unsigned char*>(kIv.data()));
    EVP_DecryptUpdate(cipher, out, &head, reinterpret_cast<const unsigned char*>(body.data()),
                      static_cast<int>(body.size()));
    // The last block is held back until here, where its padding is removed. A text of 40 bytes
    // travels as 48: the update gives 32, this call 8, and the resize below cuts the buffer to 40.
    EVP_DecryptFinal_ex(cipher, out + head, &tail);
    EVP_CIPHER_CTX_free(cipher);
    plain.resize(head + tail);
    return plain;
}

std::string Inflate(std::string_view packed) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
    inflateInit2(&stream, MAX_WBITS + 16);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::string text;
    // Runs until zlib reports the end of the stream or an error, as both differ from Z_OK. A text
    // of 40,000 bytes takes three turns: two full chunks and one of 7,232 bytes.
    for (int status = Z_OK; status == Z_OK;) {
        char chunk[16384];
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        // The space left over is subtracted, as the last chunk is seldom full.
        text.append(chunk, sizeof chunk - stream.avail_out);
    }
    inflateEnd(&stream);
    return text;
}

}  // namespace

MailDecodeCost MeasureMailDecode(int runs) {
    const BodyCodec codec(kKey, kIv);
    const std::string body = codec.Encode(MailPage());
    Samples records, bare;
    std::size_t seen = 0;  // Keeps the results alive, so that no work is left out.
    for (int run = 0; run < runs; ++run) {
        records.Add(Time([&] { seen += FromJson<MailListResponse>(codec.Decode(body)).list.size(); }));
        bare.Add(Time([&] { seen += nlohmann::json::parse(Inflate(Decrypt(body)))["list"].size(); }));
    }
    // Each run counts the page twice, once per way, so 5 runs must give 10,000.
    if (seen != 2u * kMails * runs) throw std::runtime_error("a mail page did not read back whole");
    return {records.Median(), bare.Median()};
}

}  // namespace morvelle::bench
