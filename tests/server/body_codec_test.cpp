/*
 * Holds the body format, gzip inside AES-128-CBC, against a stored fixture and the openssl and
 * gzip programs, so that an error shared by Encode and Decode cannot hide. The fixture class
 * supplies one key, one IV and the same login answer as text and as encoded body. Damaged, wrongly
 * keyed and oversized bodies must all end in CodecError.
 */
#include "server/body_codec.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/files.h"
#include "engine/core/temp_dir.h"
#include "frame/prelude.h"

namespace morvelle {
namespace {

// Sixteen bytes counting up: 0x10 gives 10, 11 and so on to 1f, the same bytes as the hex given to
// openssl below.
std::string Counting(char first) {
    std::string bytes;
    while (bytes.size() < 16) bytes += first++;
    return bytes;
}

class BodyCodecTest : public testing::Test {
protected:
    const BodyCodec codec{Counting(0x00), Counting(0x10)};
    const std::string text = ReadFile(BesideProgram("fixtures/server/login_response.json")).value();
    const std::string body = ReadFile(BesideProgram("fixtures/server/login_response.bin")).value();
};

TEST_F(BodyCodecTest, ReadsWhatGzipAndOpensslWrote) {
    EXPECT_EQ(codec.Decode(body), text);
}

TEST_F(BodyCodecTest, WritesWhatOpensslAndGzipRead) {
    const TempDir folder;
    for (const std::string& sent : {text, std::string(), std::string(100'000, 'x')}) {
        WriteFileAtomically(folder.Path() + "/body", codec.Encode(sent));
        const std::string command =
            "cd '" + folder.Path() +
            "' && openssl enc -d -aes-128-cbc -K 000102030405060708090a0b0c0d0e0f "
            "-iv 101112131415161718191a1b1c1d1e1f -in body -out text.gz && gzip -df text.gz";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(ReadFile(folder.Path() + "/text"), sent);
        EXPECT_EQ(codec.Decode(codec.Encode(sent)), sent);
    }
}

TEST_F(BodyCodecTest, RefusesDamagedBodiesAndWrongKeys) {
    // Includes the cuts at multiples of 16, where whole cipher blocks remain and the length alone
    // gives nothing away.
    for (size_t size = 0; size < body.size(); ++size)
        EXPECT_THROW(codec.Decode(body.substr(0, size)), CodecError) << size;
    std::string flipped = body;
    flipped[body.size() / 2] ^= 1;
    EXPECT_THROW(codec.Decode(flipped), CodecError);
    EXPECT_THROW(BodyCodec(Counting(0x01), Counting(0x10)).Decode(body), CodecError);
    EXPECT_THROW(BodyCodec("short", Counting(0x10)), CodecError);
}

TEST_F(BodyCodecTest, RefusesASmallBodyThatUnpacksToTooMuch) {
    // Spaces pack so well that the body stays small; the limit therefore has to count unpacked
    // bytes, and Encode does not apply it.
    const std::string bomb = codec.Encode(std::string(BodyCodec::kMostTextBytes + 1, ' '));
    EXPECT_THROW(codec.Decode(bomb), CodecError);
}

}  // namespace
}  // namespace morvelle
