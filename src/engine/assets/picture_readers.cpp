#include "engine/assets/picture_readers.h"

#include <csetjmp>
#include <cstdio>  // Before jpeglib.h, which uses FILE and size_t without including them.

#include <jpeglib.h>
#include <png.h>

namespace engine {
namespace {

/// libjpeg reports a fatal error by calling back, and must not return to it.
struct JpegErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf escape{};
};

[[noreturn]] void Escape(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

/// A damaged file is reported by the result; the library's warnings would only go to the console.
void Silence(j_common_ptr) {}

/// Of the eighths that libjpeg can scale by while decoding, the fewest that still cover `least`.
unsigned Eighths(const jpeg_decompress_struct& info, Vec2 least) {
    for (unsigned eighths = 1; eighths < 8; ++eighths) {
        const float width = (info.image_width * eighths + 7) / 8,
                    height = (info.image_height * eighths + 7) / 8;
        if (width >= least.x && height >= least.y) return eighths;
    }
    return 8;
}

/// Everything that a jump out of libjpeg would skip lives in the caller, so nothing is left undestroyed.
bool Decompress(jpeg_decompress_struct& info, JpegErrors& errors, std::string_view bytes, Vec2 least,
                Picture& decoded) {
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = Escape;
    errors.manager.output_message = Silence;
    if (setjmp(errors.escape)) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    // The frame that libjpeg decodes need not be the one that was measured: a file may carry several.
    if (!Picture::IsSensibleSize(info.image_width, info.image_height)) return false;
    info.out_color_space = JCS_EXT_RGBA;
    info.scale_num = Eighths(info, least);
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    decoded.width = static_cast<int>(info.output_width);
    decoded.height = static_cast<int>(info.output_height);
    decoded.pixels.resize(size_t(decoded.width) * decoded.height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &decoded.At(0, static_cast<int>(info.output_scanline)).r;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

bool ReadJpeg(std::string_view bytes, Vec2 least, Picture& picture) {
    jpeg_decompress_struct info{};
    JpegErrors errors;
    Picture decoded;
    const bool read = Decompress(info, errors, bytes, least, decoded);
    jpeg_destroy_decompress(&info);
    if (read) picture = std::move(decoded);
    return read;
}

bool ReadPng(std::string_view bytes, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    Picture decoded(static_cast<int>(image.width), static_cast<int>(image.height));
    const bool read = png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr);
    png_image_free(&image);
    if (read) picture = std::move(decoded);
    return read;
}

}  // namespace engine
