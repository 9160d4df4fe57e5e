/*
 * Recognises PNG and JPEG data by its first bytes, reads the size from the header, decodes it
 * through the picture readers and encodes pictures through SDL_image. `Decode` goes through
 * `Measure` first, so a picture with an unacceptable size is refused before its pixels are
 * unpacked. Both encoders share `Encode`, which has SDL write into a byte string in memory.
 */
#include "engine/assets/picture.h"

#include <SDL_image.h>

#include <memory>
#include <stdexcept>

#include "engine/assets/picture_readers.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Unsigned, as the file stores it; both stay 0 when no size was found.
struct Extent {
    std::uint32_t width = 0, height = 0;
};

// The bytes 01 02 give 258. Reading past the end is allowed: the start is clamped because `substr`
// would throw, and missing bytes are left out, so nothing at all gives 0.
std::uint32_t BigEndian(std::string_view bytes, size_t at, size_t length) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(std::min(at, bytes.size()), length))
        value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

/// The size in the frame header, which is found by hopping from segment to segment.
Extent JpegExtent(std::string_view bytes) {
    // Starts after the two bytes that open the file. Each round moves on by at least one byte, and
    // past the end the read gives 0, so damaged data ends the loop too.
    for (size_t at = 2; BigEndian(bytes, at, 1) == 0xFF;) {
        const std::uint32_t marker = BigEndian(bytes, at + 1, 1);
        // These markers open a baseline, extended or progressive frame. After marker, length and
        // one byte of precision come the height at 5 and the width at 7.
        if (marker >= 0xC0 && marker <= 0xC2)
            return {BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // leads to 20. A second 0xFF is padding, so only one byte is skipped.
        at += marker == 0xFF ? 1 : 2 + BigEndian(bytes, at + 2, 2);
    }
    return {};
}

bool IsSensible(Extent extent) {
    return Picture::IsSensibleSize(extent.width, extent.height);
}

// Takes over `surface` and frees it whether or not the conversion works. Null comes back for null,
// so the caller needs to check just once.
Surface Converted(SDL_Surface* surface, SDL_PixelFormatEnum format) {
    const Surface original(surface, SDL_FreeSurface);
    return {surface ? SDL_ConvertSurfaceFormat(surface, format, 0) : nullptr, SDL_FreeSurface};
}

template <class Save>
Bytes Encode(const Picture& picture, SDL_PixelFormatEnum format, Save save) {
    // The first surface borrows the picture's pixels instead of copying them, and the conversion
    // only reads them, which is why const may be cast away.
    const Surface surface =
        Converted(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(picture.pixels.data()), picture.width,
                                                     picture.height, 32, picture.width * sizeof(Pixel),
                                                     SDL_PIXELFORMAT_RGBA32),
                  format);
    Bytes bytes;
    // A stream with just the two operations needed for saving. It appends to `bytes` through the
    // pointer, so it must not outlive this call, and seeking does nothing.
    SDL_RWops stream{};
    stream.hidden.unknown.data1 = &bytes;
    stream.seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return 0; };
    stream.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        static_cast<Bytes*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    if (!surface || save(surface.get(), &stream) != 0) {
        throw std::runtime_error(std::string("cannot encode a picture: ") + SDL_GetError());
    }
    return bytes;
}

bool IsPng(std::string_view bytes) {
    // The size is tested before `substr`, which throws when it starts past the end. 24 bytes cover
    // the signature, the first chunk's length and name, and both dimensions.
    return bytes.starts_with("\x89PNG\r\n\x1A\n") && bytes.size() > 24 && bytes.substr(12, 4) == "IHDR";
}

}  // namespace

// Looks at the two ends only: this tells a file that was cut short, not one damaged in the middle.
bool Picture::IsWholePng(std::string_view bytes) {
    // The closing chunk holds nothing, so its length and its check never change.
    constexpr std::string_view kClosingChunk("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    return IsPng(bytes) && bytes.ends_with(kClosingChunk);
}

// Reads no pixels: the result has its width and height set and nothing else. Data of other formats
// gives nothing.
std::optional<Picture> Picture::Measure(std::string_view bytes) {
    const bool isPng = IsPng(bytes);
    if (!isPng && !bytes.starts_with("\xFF\xD8")) return std::nullopt;
    const Extent extent =
        isPng ? Extent{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)} : JpegExtent(bytes);
    if (!IsSensible(extent)) return std::nullopt;
    Picture empty;
    empty.width = static_cast<int>(extent.width);
    empty.height = static_cast<int>(extent.height);
    return empty;
}

// `least` matters to the JPEG reader alone. Whatever a reader filled in before failing is dropped.
std::optional<Picture> Picture::Decode(std::string_view bytes, Vec2 least) {
    if (!Measure(bytes)) return std::nullopt;
    Picture picture;
    const bool read = IsPng(bytes) ? ReadPng(bytes, picture) : ReadJpeg(bytes, least, picture);
    if (!read) return std::nullopt;
    return picture;
}

Bytes Picture::EncodePng(bool withAlpha) const {
    // The 0 tells SDL_image not to close the stream, which has no close operation. The same holds
    // for JPEG below.
    return Encode(*this, withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24,
                  [](SDL_Surface* surface, SDL_RWops* out) { return IMG_SavePNG_RW(surface, out, 0); });
}

Bytes Picture::EncodeJpeg(int quality) const {
    // JPEG has no alpha channel, so transparency is dropped before saving.
    return Encode(*this, SDL_PIXELFORMAT_RGB24, [=](SDL_Surface* surface, SDL_RWops* out) {
        return IMG_SaveJPG_RW(surface, out, 0, quality);
    });
}

}  // namespace engine
