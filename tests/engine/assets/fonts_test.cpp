/*
 * Rasterizes glyphs from the device's fonts and then searches the process's own memory map for
 * font files, which would show that one had been mapped whole.
 */
#include "engine/assets/fonts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Counts the pixels more than half opaque, from alpha 129 up, so a faint edge does not pass for a
// drawn glyph.
int Inked(const GlyphPicture& glyph) {
    int inked = 0;
    for (const Pixel& pixel : glyph.picture.pixels) inked += pixel.a > 128;
    return inked;
}

TEST(Fonts, TheDeviceFontsAreReadAsTheirGlyphsAreAskedForRatherThanMappedWhole) {
    Fonts& fonts = Fonts::Get();
    // The large faces, plain and bold, and a fallback face for what they lack.
    for (const bool bold : {false, true}) {
        EXPECT_GT(Inked(fonts.Rasterize(U'娃', bold, 48)), 100) << bold;
        EXPECT_GT(fonts.Advance(U'娃', bold), 0.5f) << bold;
    }
    EXPECT_GT(Inked(fonts.Rasterize(U'๑', false, 48)), 20);

    // Read after the glyphs above were drawn, since the fonts they need are open only then.
    std::ifstream maps("/proc/self/maps");
    const std::string mapped{std::istreambuf_iterator<char>(maps), {}};
    EXPECT_EQ(mapped.find("/usr/share/fonts/"), std::string::npos) << "a font file lies in memory whole";
}

}  // namespace
}  // namespace engine
