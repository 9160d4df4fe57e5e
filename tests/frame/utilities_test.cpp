/*
 * Checks two helpers against outside references: QR codes are read back with zbar, and local times
 * are converted under several time zones and compared with known Unix times. The zone is a setting
 * of the whole process, so InZone changes it for one scope and puts it back.
 */
#include <gmock/gmock.h>
#include <zbar.h>

#include <cstdlib>
#include <ctime>

#include "frame/extensions_date_time.h"
#include "frame/utils_common.h"
#include "support/engine_test.h"

namespace morvelle {
namespace {

/// The texts that zbar reads in a picture.
std::vector<std::string> Decode(const Picture& picture) {
    std::vector<unsigned char> grey;
    for (int y = 0; y < picture.height; ++y) {
        // Y800 is one grey byte a pixel, row by row. Red alone serves as the grey, since a black
        // and white picture has equal channels.
        for (int x = 0; x < picture.width; ++x) grey.push_back(picture.At(x, y).r);
    }
    zbar::ImageScanner scanner;
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::Image image(picture.width, picture.height, "Y800", grey.data(), grey.size());
    scanner.scan(image);
    std::vector<std::string> texts;
    for (auto symbol = image.symbol_begin(); symbol != image.symbol_end(); ++symbol)
        texts.push_back(symbol->get_data());
    return texts;
}

using Utilities = EngineTest;

TEST_F(Utilities, AQRCodeReadsBackAsItsText) {
    // A code without a margin is shown on white, as the share pages do.
    for (const std::string text : {"http://127.0.0.1:8080/invite.html?code=5000000123", "邀请你一起抓娃娃"}) {
        const TexturePtr code = UtilsCommon::CreateQRCodeSprite(text);
        ASSERT_TRUE(code);
        EXPECT_EQ(code->Size(), Vec2(256));
        // The 256 pixels of the code sit in the middle of 320, which leaves 32 of white on each
        // side.
        Picture framed(320, 320, {255, 255, 255, 255});
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) framed.At(x + 32, y + 32) = code->Pixels().At(x, y);
        }
        EXPECT_THAT(Decode(framed), testing::ElementsAre(text));
        // The first texture is still held here, so the second cannot turn up at the same address
        // by chance.
        EXPECT_NE(UtilsCommon::CreateQRCodeSprite(text), code) << "a new texture each time";
    }
}

/// Runs with the process in another time zone.
class InZone {
public:
    // The old value is copied before setenv runs, because the pointer from getenv may not outlive
    // the change. The tzset call makes the C library take up the new zone.
    explicit InZone(const char* zone) : old_(std::getenv("TZ") ? std::getenv("TZ") : "") {
        setenv("TZ", zone, 1);
        tzset();
    }
    ~InZone() {
        old_.empty() ? unsetenv("TZ") : setenv("TZ", old_.c_str(), 1);
        tzset();
    }

private:
    std::string old_;
};

TEST_F(Utilities, UnixTimeIsTrueUnderSummerTimeAndOldOffsets) {
    struct Case {
        const char* zone;
        DateTime::Local local;
        std::int64_t unixMilliseconds;
    };
    // Each row would go wrong with a fixed offset. London's winter offset would give 3,600,000 ms
    // too many, and Singapore's offset of 1970 would give 1,800,000 too many.
    for (const Case& c : std::vector<Case>{
             {"Asia/Shanghai", {.year = 1970, .hour = 8}, 0},
             // Summer time: 12:00 in London is 11:00 UTC.
             {"Europe/London", {.year = 2024, .month = 7, .day = 1, .hour = 12}, 1'719'831'600'000},
             // Singapore was UTC+7:30 in 1970 and is UTC+8 now.
             {"Asia/Singapore", {.year = 2024, .month = 1, .day = 1, .hour = 8}, 1'704'067'200'000},
         }) {
        // Must stand before the conversion and last through it; the old zone returns at the end of
        // each turn.
        const InZone zone(c.zone);
        EXPECT_EQ(DateTimeExtensions::ToUnixTimeMilliseconds(DateTime::FromLocal(c.local)),
                  c.unixMilliseconds)
            << c.zone;
    }
}

}  // namespace
}  // namespace morvelle
