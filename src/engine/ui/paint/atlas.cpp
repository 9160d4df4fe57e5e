/*
 * Packs glyphs and small pictures into one texture, on shelves that fill from left to right and
 * stack downwards. A lookup returns a known place, or reduces the pixels to about their shown
 * size, gives them a place through `Add` and queues them for upload. A request that finds no room
 * sets the overflow flag, which stays set until `Clear`. Clearing changes the stamp, and places
 * handed out before it no longer hold.
 */
#include "engine/ui/paint/atlas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/fonts.h"

namespace engine {
namespace {

constexpr int kLargestPicture = 320;
constexpr float kLargestGlyph = 256;
/// Glyph sizes come in half pixels.
constexpr float kGlyphSteps = 2;

// Averages blocks of two by two pixels. An odd side rounds up and its last row or column is read
// twice, so a width of 5 becomes 3.
Picture Halved(const Picture& source) {
    Picture half((source.width + 1) / 2, (source.height + 1) / 2);
    for (int y = 0; y < half.height; ++y) {
        const int below = std::min(2 * y + 1, source.height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int right = std::min(2 * x + 1, source.width - 1);
            const Pixel a = source.At(2 * x, 2 * y), b = source.At(right, 2 * y), c = source.At(2 * x, below),
                        d = source.At(right, below);
            const auto mean = [&](auto channel) {
                return std::uint8_t((a.*channel + b.*channel + c.*channel + d.*channel + 2) / 4);
            };
            half.At(x, y) = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
        }
    }
    return half;
}

Picture Reduced(const Picture& picture, int halvings) {
    // Opacity is multiplied in before the averaging, so the hidden colour of a clear pixel does
    // not bleed into its neighbours.
    Picture reduced = Premultiplied(picture);
    for (; halvings > 0; --halvings) reduced = Halved(reduced);
    return reduced;
}

/// Repeats the edge once all round, so that filtering never reaches a neighbour.
Picture Framed(const Picture& picture) {
    Picture framed(picture.width + 2, picture.height + 2);
    for (int y = 0; y < framed.height; ++y) {
        for (int x = 0; x < framed.width; ++x) {
            framed.At(x, y) =
                picture.At(std::clamp(x - 1, 0, picture.width - 1), std::clamp(y - 1, 0, picture.height - 1));
        }
    }
    return framed;
}

}  // namespace

// At half size this is 0.1 + 1, cut to 1; at full size it is 0. The 0.1 lets a picture shown at
// slightly over half its size be halved too. The upper limit of 7 lets the result fit the three
// low bits of the key in `FindPicture`.
int Halvings(float magnification) {
    return static_cast<int>(std::clamp(0.1f - std::log2(std::max(magnification, 1e-3f)), 0.f, 7.f));
}

Picture Premultiplied(Picture picture) {
    for (Pixel& pixel : picture.pixels) {
        if (pixel.a == 255) continue;
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
            *channel = (*channel * pixel.a + 127) / 255;
    }
    return picture;
}

const Atlas::Glyph* Atlas::FindGlyph(char32_t character, bool bold, float pixelSize) {
    const auto steps =
        static_cast<std::uint64_t>(std::clamp(pixelSize, 1.f, kLargestGlyph) * kGlyphSteps + 0.5f);
    // The character fills the low 32 bits, the weight the next one, and the size in half pixels
    // the rest: 17.3 becomes 35 steps, drawn at 17.5.
    const std::uint64_t key = steps << 33 | std::uint64_t{bold} << 32 | character;
    if (const auto known = glyphs_.find(key); known != glyphs_.end()) return &known->second;

    const GlyphPicture drawn = Fonts::Get().Rasterize(character, bold, steps / kGlyphSteps);
    // A character without pixels, such as a space, is remembered as an empty glyph. It is not
    // drawn again, and null keeps its meaning of no room.
    if (drawn.picture.pixels.empty()) return &glyphs_[key];
    const auto uv = Add(Reduced(drawn.picture, Halvings(pixelSize / drawn.pixelSize)));
    if (!uv) return nullptr;
    const Vec2 corner = drawn.bearing - Vec2(0, drawn.picture.height);
    const Vec2 size(drawn.picture.width, drawn.picture.height);
    // The box is divided by the drawn size, so it scales with any font size. The pointer survives
    // later insertions but not `Clear`.
    return &(
        glyphs_[key] = {*uv, {corner / drawn.pixelSize, (corner + size) / drawn.pixelSize}, drawn.colored});
}

const Box* Atlas::FindPicture(const Texture& texture, float magnification) {
    const int halvings = Halvings(magnification);
    const Vec2 size = texture.Size();
    // The limit applies after halving: a side of 1000 shown at a quarter counts as 250 and fits.
    if (texture.IsRenderTarget() || int(std::max(size.x, size.y)) >> halvings > kLargestPicture)
        return nullptr;

    const std::uint64_t key = texture.Stamp() << 3 | halvings;
    if (const auto known = pictures_.find(key); known != pictures_.end()) return &known->second;
    // After an overflow new pictures are turned away before the costly reduction, while known ones
    // are still found.
    if (overflowed_) return nullptr;
    const auto uv = Add(Reduced(texture.Pixels(), halvings));
    if (!uv) return nullptr;
    // The atlas holds its own copy now; a picture from a file can be decoded again if it is needed.
    texture.ReleasePixels();
    return &(pictures_[key] = *uv);
}

void Atlas::Clear() {
    glyphs_.clear();
    pictures_.clear();
    shelves_.clear();
    uploads_.clear();
    overflowed_ = false;
    ++stamp_;
    // This comes last because it takes the first place on the emptied shelves and queues its own
    // upload. The centre of four white pixels stays white under filtering.
    white_ = Add(Picture(2, 2, {255, 255, 255, 255}))->Center();
}

bool Atlas::Grow() {
    if (height_ >= kHeight) return false;
    // The height changes before `Clear`, because the white point's place is a fraction of it.
    height_ = std::min(height_ + kHeightStep, kHeight);
    Clear();
    return true;
}

std::vector<Atlas::Upload> Atlas::TakeUploads() {
    return std::exchange(uploads_, {});
}

std::optional<Box> Atlas::Add(const Picture& picture) {
    Shelf* shelf = ShelfFor(picture.width + 2, picture.height + 2);
    overflowed_ |= !shelf;
    if (!shelf) return std::nullopt;
    const int x = std::exchange(shelf->used, shelf->used + picture.width + 2);
    uploads_.push_back({x, shelf->y, Framed(picture)});
    const Vec2 corner(x + 1, shelf->y + 1);
    const Vec2 side(kWidth, height_);
    // The corner skips the frame of one pixel. Rows count from the top, so the lower edge has the
    // larger v.
    return Box{(corner + Vec2(0, picture.height)) / side, (corner + Vec2(picture.width, 0)) / side};
}

Atlas::Shelf* Atlas::ShelfFor(int width, int height) {
    for (Shelf& shelf : shelves_) {
        // A picture 20 high accepts shelves from 20 to 38 high, so low pictures do not waste tall
        // shelves. A new shelf for it would be 24.
        if (height <= shelf.height && shelf.height <= height * 3 / 2 + 8 && shelf.used + width <= kWidth)
            return &shelf;
    }
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    const int rounded = (height + 7) / 8 * 8;
    return top + rounded <= height_ ? &shelves_.emplace_back(Shelf{top, rounded, 0}) : nullptr;
}

}  // namespace engine
