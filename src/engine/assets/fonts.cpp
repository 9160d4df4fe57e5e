#include "engine/assets/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <array>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "engine/assets/asset_source.h"

namespace engine {
namespace {

struct FontFile {
    const char* path;
    int index;
};

constexpr int kSimplifiedChinese = 2;
constexpr FontFile kFiles[] = {
    {"opentype/noto/NotoSansCJK-Bold.ttc", kSimplifiedChinese},
    {"opentype/noto/NotoSansCJK-Regular.ttc", kSimplifiedChinese},
    {"truetype/noto/NotoSans-Regular.ttf", 0},
    {"truetype/noto/NotoColorEmoji.ttf", 0},
    {"truetype/noto/NotoSansThai-Regular.ttf", 0},
    {"truetype/noto/NotoSansSymbols-Regular.ttf", 0},
    {"truetype/noto/NotoSansSymbols2-Regular.ttf", 0},
};
constexpr size_t kBold = 0, kRegular = 1;

/// Controls, joiners and variation selectors.
bool IsInvisible(char32_t c) {
    return c < ' ' || (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F);
}

/// A font file read piece by piece as glyphs are asked for. FreeType would otherwise map the whole file, and
/// every page that its glyphs touched would stay resident: some 11 MB of the two large faces in a lobby and a
/// round.
FT_Stream ReadingStream(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    auto* stream = new FT_StreamRec{};
    std::fseek(file, 0, SEEK_END);
    stream->size = static_cast<unsigned long>(std::ftell(file));
    stream->descriptor.pointer = file;
    stream->read = [](FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
        auto* file = static_cast<std::FILE*>(stream->descriptor.pointer);
        // A read of nothing is a seek, which reports failure by anything but 0.
        if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return count ? 0ul : 1ul;
        return count ? static_cast<unsigned long>(std::fread(buffer, 1, count, file)) : 0ul;
    };
    stream->close = [](FT_Stream stream) {
        std::fclose(static_cast<std::FILE*>(stream->descriptor.pointer));
        delete stream;
    };
    return stream;
}

Picture ToPicture(const FT_Bitmap& bitmap) {
    Picture picture(bitmap.width, bitmap.rows);
    for (int y = 0; y < picture.height; ++y) {
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        for (int x = 0; x < picture.width; ++x) {
            if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
                picture.At(x, y) = {255, 255, 255, row[x]};
            } else if (const unsigned char* bgra = row + 4 * x; bgra[3] > 0) {
                const auto straight = [&](int channel) {
                    return std::uint8_t(bgra[channel] * 255 / bgra[3]);
                };
                picture.At(x, y) = {straight(2), straight(1), straight(0), bgra[3]};
            }
        }
    }
    return picture;
}

}  // namespace

struct Fonts::State {
    struct Found {
        FT_Face face;
        FT_UInt glyph;
    };

    FT_Library library = nullptr;
    std::array<std::optional<FT_Face>, std::size(kFiles)> faces;
    std::unordered_map<char32_t, float> advances[2];

    /// Null when the device lacks that font.
    FT_Face Face(size_t file) {
        if (faces[file]) return *faces[file];
        FT_Face face = nullptr;
        if (const FT_Stream stream = ReadingStream(std::string("/usr/share/fonts/") + kFiles[file].path)) {
            FT_Open_Args how{};
            how.flags = FT_OPEN_STREAM;
            how.stream = stream;
            // FreeType closes the stream with the face, and also when the face cannot be opened.
            FT_Open_Face(library, &how, kFiles[file].index, &face);
        }
        if (face && !FT_IS_SCALABLE(face)) FT_Select_Size(face, 0);
        return *(faces[file] = face);
    }

    Found Find(char32_t character, bool bold) {
        for (size_t file = bold ? kBold : kRegular; file < faces.size(); ++file) {
            const FT_Face face = Face(file);
            if (const FT_UInt glyph = face ? FT_Get_Char_Index(face, character) : 0) return {face, glyph};
        }
        if (!Face(kRegular)) throw AssetError("the font Noto Sans CJK SC is not installed");
        return {Face(kRegular), 0};
    }

    float Measure(char32_t character, bool bold) {
        const auto [face, glyph] = Find(character, bold);
        if (!FT_IS_SCALABLE(face)) {
            FT_Load_Glyph(face, glyph, FT_LOAD_COLOR);
            return face->glyph->advance.x / 64.f / face->size->metrics.y_ppem;
        }
        FT_Fixed advance = 0;
        FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance);
        return static_cast<float>(advance) / face->units_per_EM;
    }
};

Fonts::Fonts() : state_(std::make_unique<State>()) {
    FT_Init_FreeType(&state_->library);
}

Fonts::~Fonts() {
    FT_Done_FreeType(state_->library);
}

Fonts& Fonts::Get() {
    static Fonts fonts;
    return fonts;
}

float Fonts::Advance(char32_t character, bool bold) {
    if (IsInvisible(character)) return 0;
    const auto [entry, isNew] = state_->advances[bold].try_emplace(character);
    if (isNew) entry->second = state_->Measure(character, bold);
    return entry->second;
}

bool Fonts::Covers(char32_t character) {
    return IsInvisible(character) || state_->Find(character, false).glyph != 0;
}

GlyphPicture Fonts::Rasterize(char32_t character, bool bold, float pixelSize) {
    const auto [face, glyph] = state_->Find(character, bold);
    const bool scalable = FT_IS_SCALABLE(face);
    if (scalable) FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelSize * 64), 72, 72);
    if (IsInvisible(character) ||
        FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_COLOR | FT_LOAD_TARGET_LIGHT))
        return {};
    const FT_GlyphSlot slot = face->glyph;
    return {ToPicture(slot->bitmap), Vec2(slot->bitmap_left, slot->bitmap_top),
            scalable ? pixelSize : face->size->metrics.y_ppem, slot->bitmap.pixel_mode == FT_PIXEL_MODE_BGRA};
}

}  // namespace engine
