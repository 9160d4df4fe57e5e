/*
 * Makes a thumbnail by walking the target's pixels and working out where each one falls on the
 * scaled source. Those that land on it get a bilinear blend, and the rest keep the white that the
 * canvas starts with.
 */
#include "frame/extensions_texture.h"

#include <algorithm>

#include "engine/core/log.h"

namespace morvelle::ExtensionsTexture {
namespace {

/// `at` runs from 0 to 1 across the picture.
Pixel SampleBilinear(const Picture& picture, Vec2 at) {
    // Clamped because the four samples reach one pixel past the picture at its edges, where the
    // border pixel is then repeated.
    const auto colorAt = [&](Vec2 point) {
        const Pixel pixel = picture.At(std::clamp(int(point.x), 0, picture.width - 1),
                                       std::clamp(int(point.y), 0, picture.height - 1));
        return Vec4(pixel.r, pixel.g, pixel.b, pixel.a);
    };
    // Pixel centres lie at halves, hence the shift: 0.5 across 4 pixels gives 1.5, an even blend
    // of pixels 1 and 2.
    const Vec2 point = at * Vec2(picture.width, picture.height) - 0.5f;
    const Vec2 corner = glm::floor(point);
    const Vec2 share = point - corner;
    const Vec4 upper = Lerp(colorAt(corner), colorAt(corner + Vec2(1, 0)), share.x);
    const Vec4 lower = Lerp(colorAt(corner + Vec2(0, 1)), colorAt(corner + Vec2(1, 1)), share.x);
    const glm::vec<4, std::uint8_t> color(glm::round(Lerp(upper, lower, share.y)));
    return {color.r, color.g, color.b, color.a};
}

}  // namespace

TexturePtr CreateThumbTexture(const Texture& source, int targetWidth, int targetHeight) {
    const Picture& picture = source.Pixels();
    if (picture.width > picture.height) {
        Log::Info("暂仅支持高度大于等于宽度的图片");
        return nullptr;
    }

    const Vec2 scaled = source.Size() * (float(targetHeight) / picture.height);
    // Negative when the scaled source is wider than the target: 300x400 into 100x200 scales to
    // 150x200, so x starts at -25 and both sides lose 25.
    const Vec2 origin((targetWidth - scaled.x) / 2, 0);
    Picture thumb(targetWidth, targetHeight, {255, 255, 255, 255});
    for (int y = 0; y < targetHeight; ++y) {
        for (int x = 0; x < targetWidth; ++x) {
            const Vec2 at = (Vec2(x, y) + 0.5f - origin) / scaled;
            if (at.x >= 0 && at.x <= 1) thumb.At(x, y) = SampleBilinear(picture, at);
        }
    }
    return std::make_shared<Texture>(std::move(thumb));
}

}  // namespace morvelle::ExtensionsTexture
