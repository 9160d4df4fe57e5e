#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/math.h"

namespace engine {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

/// Pixels in memory, top row first, with straight (not premultiplied) alpha.
struct Picture {
    /// A few bytes of a file can claim any size, so larger pictures are refused before they are decoded.
    static constexpr int kMostSide = 8192;
    static constexpr int kMostPixels = 4096 * 4096;
    /// Whether a picture of that size may be decoded.
    static bool IsSensibleSize(std::uint64_t width, std::uint64_t height) {
        return width > 0 && height > 0 && width <= kMostSide && height <= kMostSide &&
               width * height <= kMostPixels;
    }

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Picture() = default;
    Picture(int width, int height, Pixel fill = {})
        : width(width), height(height), pixels(size_t(width) * height, fill) {}

    /// Reads PNG or JPEG; nothing for anything else. A JPEG is read at the least of its reduced sizes (in
    /// eighths of each side) that still covers `least` in both directions: a picture drawn at half its size
    /// then costs a quarter of the decoding and of the memory. A PNG is always read whole.
    static std::optional<Picture> Decode(std::string_view bytes, Vec2 least = Vec2(kMostSide));
    /// The size that a PNG or JPEG file gives in its header, without decoding it; nothing for anything else
    /// or for a size that `Decode` would refuse. The pixels are left empty.
    static std::optional<Picture> Measure(std::string_view bytes);
    /// Whether the bytes begin as a PNG file does and end with its closing chunk: a file that came whole, not
    /// cut short or followed by other bytes, which the decoder reads all the same.
    static bool IsWholePng(std::string_view bytes);
    Bytes EncodePng(bool withAlpha = true) const;
    Bytes EncodeJpeg(int quality) const;

    Pixel& At(int x, int y) { return pixels[size_t(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

}  // namespace engine
