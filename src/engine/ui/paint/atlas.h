#pragma once

#include <unordered_map>

#include "engine/assets/texture.h"

namespace engine {

/// How often a picture shown at that many pixels to one of its own can be halved and still have a pixel for
/// each one on the screen.
int Halvings(float magnification);
/// Multiplies the colours by their opacity, so that filtering draws no dark rims.
Picture Premultiplied(Picture picture);

/// One texture for the glyphs and small pictures in use, each stored at about the size at which it is shown.
/// Most of a screen is therefore one draw call. When it is full it is emptied and fills again with what is
/// still shown; `PaintCanvases` lets it grow then.
class Atlas {
public:
    /// The sign-in, a lobby with its pictures and a crane screen's glyphs take some 700 rows together, and a
    /// row costs the rasteriser 8 KB whether it is used or not, so it starts smaller and grows by steps.
    static constexpr int kWidth = 2048, kLeastHeight = 768, kHeightStep = 256, kHeight = 1024;

    struct Glyph {
        Box uv;
        Box box;  ///< Around the pen, in font sizes.
        bool colored = false;
    };
    /// Pixels that the renderer has yet to copy into its texture.
    struct Upload {
        int x, y;
        Picture picture;
    };

    Atlas() { Clear(); }

    /// A point that is plain white.
    Vec2 White() const { return white_; }
    /// Null when there is no room.
    const Glyph* FindGlyph(char32_t character, bool bold, float pixelSize);
    /// Null when the picture is too large, at that many pixels to one of its own, or there is no room.
    const Box* FindPicture(const Texture& texture, float magnification);

    bool HasOverflowed() const { return overflowed_; }
    void Clear();
    /// Empties it and makes it a step taller; false, with nothing done, once it is as tall as it grows.
    bool Grow();
    /// Rows, of which places are given out as shares.
    int Height() const { return height_; }
    /// Changes whenever places are given out anew.
    std::uint64_t Stamp() const { return stamp_; }
    std::vector<Upload> TakeUploads();

private:
    struct Shelf {
        int y, height, used;
    };

    /// The place of the picture's lower-left and upper-right corners.
    std::optional<Box> Add(const Picture& picture);
    Shelf* ShelfFor(int width, int height);

    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, Box> pictures_;
    std::vector<Shelf> shelves_;
    std::vector<Upload> uploads_;
    Vec2 white_{0};
    std::uint64_t stamp_ = 0;
    int height_ = kLeastHeight;
    bool overflowed_ = false;
};

}  // namespace engine
