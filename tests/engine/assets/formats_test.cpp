/*
 * Checks how outside data becomes values and how broken data is turned away: JSON records, dates,
 * UTF-8 text, pictures, and the textures built on them. Good input is mostly sent there and back
 * or compared with a known value; bad input has to give an empty result, or an AssetError from a
 * texture. The picture tests build files whose headers lie about their size, and the texture tests
 * count reads and decodings through a small source that serves one picture.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_source.h"
#include "engine/assets/json.h"
#include "engine/assets/picture.h"
#include "engine/assets/texture.h"
#include "engine/core/strings.h"

namespace engine {
namespace {

struct Line {
    int num = 0;
    RECORD(Line, num)
};

// Has one field for each way a member can behave: a 64-bit number, an optional, a float, a flag, a
// list of shared records, and raw JSON.
struct Bill {
    std::int64_t id = 0;
    std::optional<std::string> note;
    float rate = 0;
    bool paid = false;
    std::vector<std::shared_ptr<Line>> lines;
    JsonText extra;
    RECORD(Bill, id, note, rate, paid, lines, extra)
};

TEST(Json, MapsRecordsByNameAndKeepsAbsenceApart) {
    // The id is 2^53 + 1, which a double would round to ...992. The key "ID" still finds its
    // field, the unknown "other" is ignored, 2.0 passes for a whole number, the null line does not
    // come out again, and extra keeps its own key order.
    const auto bill = FromJson<Bill>(
        R"({"ID":"9007199254740993","other":[1],"note":null,"rate":0.1,"lines":[{"num":2.0},null],"extra":{"b":1,"a":2}})");
    EXPECT_EQ(ToJson(bill),
              R"({"id":9007199254740993,"rate":0.1,"paid":false,"lines":[{"num":2}],"extra":{"b":1,"a":2}})");
    EXPECT_EQ(ToJson(Bill{}, AbsentMembers::WriteNull),
              R"({"id":0,"note":null,"rate":0.0,"paid":false,"lines":[],"extra":null})");
}

TEST(Json, RefusesWhatDoesNotFit) {
    // Nested 100,000 deep: the reader must give up on it rather than run out of stack.
    const std::string deep = R"({"extra":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    // The last number, 3,000,000,000, is above what an int holds (2,147,483,647) and must be
    // refused, not wrapped.
    for (const std::string text : {"", "null", "[]", "{", R"({"id":1.5})", R"({"note":{}})",
                                   R"({"lines":[{"num":3000000000}]})", deep.c_str()}) {
        EXPECT_FALSE(TryFromJson<Bill>(text)) << text.substr(0, 40);
    }
}

TEST(DateTime, ReadsIsoTextsWithAndWithoutAnOffset) {
    // All four are noon UTC: a text without an offset counts as UTC, 20:00 less 8 hours is 12:00,
    // and 06:30 plus 5:30 is 12:00. The 0.0004 seconds are less than a millisecond and are
    // dropped.
    for (const char* text : {"2020-02-29T12:00:00", "2020-02-29T12:00:00.0004Z", "2020-02-29T20:00+08:00",
                             "2020-02-29 06:30:00-0530"}) {
        EXPECT_EQ(DateTime::Parse(text), DateTime{1'582'977'600'000}) << text;
    }
    // Refused for being empty, for a day that 2021 lacks, for single digits, for an hour past the
    // day's end, and for text after the time.
    for (const char* text : {"", "2021-02-29", "2020-1-1", "2020-01-01T25:00", "2020-01-01x"}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
    for (const DateTime instant : {DateTime{}, DateTime{1'582'977'600'123}})
        EXPECT_EQ(DateTime::Parse(instant.ToIso()), instant);
}

TEST(Strings, MalformedUtf8IsReplacedAndWideSpacesAreTrimmed) {
    // E5 A8 begins a three-byte character that z cuts short; the pair gives one replacement and z
    // survives. C0 80 is an overlong form and gives one as well.
    EXPECT_EQ(DecodeUtf8("a\xE5\xA8z\xC0\x80😀"), U"a\uFFFDz\uFFFD😀");
    EXPECT_EQ(Trim("\u3000 娃 娃\t"), "娃 娃");
}

TEST(Picture, SurvivesBothFormatsAndRefusesBombs) {
    const Picture red(16, 8, {200, 10, 10, 128});
    Bytes png = red.EncodePng();
    EXPECT_EQ(Picture::Decode(png)->pixels, red.pixels);
    // JPEG is lossy and has no alpha, so just one colour channel is compared, with some room.
    EXPECT_NEAR(Picture::Decode(red.EncodeJpeg(90))->At(15, 7).r, 200, 3);

    EXPECT_FALSE(Picture::Decode(png.substr(0, 40)));
    // The width is big-endian from byte 16, after 8 bytes of signature, 4 of length and 4 of chunk
    // type, so a 1 in byte 17 adds 65,536 to the 16.
    png[17] = 1;  // Now 65,552 pixels wide.
    EXPECT_FALSE(Picture::Decode(png));
    EXPECT_FALSE(Picture::Decode("GIF89a"));
}

/// A JPEG that shows a small frame to a reader hopping from segment to segment, and a huge one to the
/// decoder: a marker without a length (TEM) makes the two part ways, and a large APP0 segment hides the small
/// frame.
Bytes JpegWithTwoSizes(const Bytes& small, std::uint16_t claimed) {
    // Leaves out the start marker, which the return line writes anew in front of the added
    // segments.
    Bytes real = small.substr(2);
    const size_t frame = real.find("\xFF\xC0");
    // After the two marker bytes come two of length and one of precision, so the height is at 5
    // and the width at 7, high byte first.
    for (const size_t at : {frame + 5, frame + 7}) {
        real[at] = static_cast<char>(claimed >> 8);
        real[at + 1] = static_cast<char>(claimed & 0xFF);
    }
    // A hopping reader takes the two bytes after TEM, the APP0 marker, for a length of 0xFFE0.
    const size_t measuredAt = 2 + 2 + 0xFFE0;
    // The largest segment there is: two marker bytes and a length of 65,535 that counts its own
    // two bytes. It has to reach past measuredAt, which is 65,508.
    Bytes app(2 + 65535, '\0');
    app.replace(0, 4, "\xFF\xE0\xFF\xFF");
    // The segment starts at byte 4 of the file, hence the 4 taken off. The nine bytes claim a
    // frame of 16 by 16; their count is passed because the text contains zero bytes.
    app.replace(measuredAt - 4, 9, std::string("\xFF\xC0\x00\x11\x08\x00\x10\x00\x10", 9));
    return "\xFF\xD8\xFF\x01" + app + real;
}

TEST(Picture, RefusesAJpegWhoseDecodedFrameIsHugerThanTheMeasuredOne) {
    const Bytes small = Picture(16, 16, {90, 90, 90, 255}).EncodeJpeg(90);
    // The control: with both sizes at 16 the odd layout is still readable, so the refusal further
    // down is due to the size alone.
    const Bytes twoSizes = JpegWithTwoSizes(small, 16);
    ASSERT_TRUE(Picture::Measure(twoSizes));
    ASSERT_TRUE(Picture::Decode(twoSizes)) << "the file must stay readable at its true size";
    const Bytes bomb = JpegWithTwoSizes(small, 60000);
    EXPECT_EQ(Picture::Measure(bomb)->width, 16);
    EXPECT_FALSE(Picture::Decode(bomb));
}

TEST(Picture, ReadsAJpegAtTheLeastEighthThatCoversTheSizeAskedFor) {
    const Picture teal(64, 32, {20, 160, 150, 255});
    const Bytes jpeg = teal.EncodeJpeg(90);
    // The 64 by 32 picture is read at some number of eighths. A width of 33 needs five, as four
    // give only 32, so the result is 40 by 20. Asking for more than the file has gives full size,
    // not an enlargement.
    const struct {
        Vec2 least, read;
    } cases[] = {{{0, 0}, {8, 4}}, {{30, 10}, {32, 16}}, {{33, 1}, {40, 20}}, {{64, 33}, {64, 32}}};
    for (const auto& [least, read] : cases) {
        const auto picture = Picture::Decode(jpeg, least);
        ASSERT_TRUE(picture);
        EXPECT_EQ(Vec2(picture->width, picture->height), read) << least.x << " by " << least.y;
        EXPECT_NEAR(picture->At(picture->width - 1, picture->height - 1).g, 160, 3);
    }
    EXPECT_EQ(Picture::Decode(jpeg)->width, 64);
    // A PNG is read whole, whatever size is asked for.
    EXPECT_EQ(Picture::Decode(teal.EncodePng(), {8, 4})->width, 64);
}

/// One picture file, counting how often it is read.
struct OnePicture : AssetSource {
    Bytes png = Picture(6, 4, {1, 2, 3, 255}).EncodePng();
    int reads = 0;

    std::optional<Bytes> Read(const std::string&) override {
        ++reads;
        return png;
    }
};

TEST(Texture, KnowsItsSizeAtOnceAndDecodesOnlyWhenItsPixelsAreRead) {
    OnePicture source;
    const TexturePtr texture = Texture::Load(source, "dot");
    EXPECT_EQ(texture->Size(), Vec2(6, 4));
    EXPECT_FALSE(texture->IsRenderTarget());
    // The stamp must not change through decoding, as the pixels are the same ones the texture
    // stood for before.
    const std::uint64_t stamp = texture->Stamp();
    EXPECT_EQ(texture->Pixels().At(5, 3), (Pixel{1, 2, 3, 255}));
    EXPECT_EQ(texture->Stamp(), stamp);
    // The same source and name give the same texture object, without another read.
    EXPECT_EQ(Texture::Load(source, "dot"), texture);
    EXPECT_EQ(source.reads, 1);

    // A new name is read from the source again, and a file that is no picture fails at loading,
    // not later when its pixels are wanted.
    source.png = "not a picture";
    EXPECT_THROW(Texture::Load(source, "other"), AssetError);
}

TEST(Texture, LetsGoOfThePixelsOfAFileOnceCopiedAndDecodesThemAgain) {
    OnePicture source;
    const TexturePtr texture = Texture::Load(source, "dot");
    // A copy, because the pixels held by the texture are about to be let go.
    const Picture first = texture->Pixels();
    const std::uint64_t stamp = texture->Stamp();
    texture->ReleasePixels();
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_EQ(texture->Size(), Vec2(6, 4));
    EXPECT_FALSE(texture->IsRenderTarget());
    EXPECT_EQ(texture->Pixels().pixels, first.pixels);
    EXPECT_EQ(texture->Stamp(), stamp);
    // The second decoding works from the file's bytes kept since the first read.
    EXPECT_EQ(source.reads, 1);

    // Made from pixels, with no file to decode them from again, so the release must leave them in
    // place.
    const Texture made(Picture(2, 2, {9, 8, 7, 255}));
    made.ReleasePixels();
    EXPECT_TRUE(made.HoldsPixels());
    EXPECT_EQ(made.Pixels().At(1, 1), (Pixel{9, 8, 7, 255}));
}

TEST(Texture, FinishesEachDecodingOfAFileThatWasDecodedElsewhere) {
    const Bytes png = Picture(2, 1, {1, 2, 3, 100}).EncodePng();
    int finished = 0;
    // Runs on the picture handed over and again on the one decoded after the release, hence the
    // two counted below. If it were skipped the second time, alpha would fall back to 100.
    const auto opaque = [&](Picture& picture) {
        ++finished;
        for (Pixel& pixel : picture.pixels) pixel.a = 255;
    };
    const TexturePtr texture = Texture::FromFile(png, *Picture::Decode(png), false, opaque);
    EXPECT_EQ(texture->Pixels().At(1, 0), (Pixel{1, 2, 3, 255}));
    texture->ReleasePixels();
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_EQ(texture->Pixels().At(1, 0), (Pixel{1, 2, 3, 255}));
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(texture->HasMipmaps());
}

}  // namespace
}  // namespace engine
