#pragma once

#include <memory>

#include "engine/assets/picture.h"
#include "engine/core/math.h"

namespace engine {

struct GlyphPicture {
    Picture picture;
    Vec2 bearing{0};       ///< From the pen to the picture's upper-left corner, in its pixels.
    float pixelSize = 0;   ///< As asked, except for emoji, which come in one size only.
    bool colored = false;  ///< Otherwise white, to be tinted.
};

/// The device's standard font, and behind it the fonts that supply the characters it lacks. Each is opened
/// when first needed and kept for the process.
class Fonts {
public:
    static Fonts& Get();
    ~Fonts();

    /// In font sizes.
    float Advance(char32_t character, bool bold);
    bool Covers(char32_t character);
    GlyphPicture Rasterize(char32_t character, bool bold, float pixelSize);

private:
    Fonts();

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
