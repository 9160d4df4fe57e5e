/*
 * Makes textures from memory, from picture files or as targets to draw into, and governs when
 * their pixels exist. While `encoded_` holds a file, the pixels may be let go and `Pixels` has
 * `Decode` make them again; when it is empty, `picture_` is the only copy. New content takes a
 * fresh stamp from `MarkChanged`, decoding again does not.
 */
#include "engine/assets/texture.h"

#include <fmt/core.h>

#include <utility>

#include "engine/assets/asset_source.h"
#include "engine/core/log.h"

namespace engine {

Texture::Texture(Picture picture, bool mipmaps) : mipmaps_(mipmaps) {
    SetPixels(std::move(picture));
}

TexturePtr Texture::RenderTarget(int width, int height, bool depth) {
    // Only the size is set and no pixels; a width or height of zero or less becomes 1.
    Picture extent;
    extent.width = std::max(width, 1);
    extent.height = std::max(height, 1);
    auto target = std::make_shared<Texture>(std::move(extent), /*mipmaps=*/false);
    target->target_ = true;
    target->depth_ = depth;
    return target;
}

TexturePtr Texture::Load(AssetSource& source, std::string_view path) {
    return source.Cached<Texture>(path, [&] {
        const std::string file = fmt::format("art/{}.png", path);
        Bytes bytes = source.Require(file);
        auto extent = Picture::Measure(bytes);
        if (!extent) throw AssetError(file + " is not a picture");
        return std::shared_ptr<Texture>(new Texture(std::move(bytes), std::move(*extent), true));
    });
}

TexturePtr Texture::FromFile(Bytes file, Picture decoded, bool mipmaps, Finish finish) {
    // These pixels are decoded already, so they are finished here; `Decode` applies the stored
    // function to later ones.
    if (finish) finish(decoded);
    auto texture = std::shared_ptr<Texture>(new Texture(std::move(file), std::move(decoded), mipmaps));
    texture->finish_ = std::move(finish);
    return texture;
}

Texture::Texture(Bytes encoded, Picture extent, bool mipmaps) : mipmaps_(mipmaps) {
    picture_ = std::move(extent);
    encoded_ = std::move(encoded);
    MarkChanged();
}

void Texture::Decode() const {
    // At the size it had, which a picture that was decoded smaller, as a JPEG can be, keeps.
    std::optional<Picture> decoded = Picture::Decode(encoded_, Size());
    // The header was sound when it was loaded; a damaged body shows as a clear picture of its size.
    if (!decoded || decoded->width != picture_.width || decoded->height != picture_.height) {
        Log::Error("A picture of {} by {} cannot be decoded", picture_.width, picture_.height);
        // Filling in pixels also keeps `Pixels` from decoding, and logging, at each call until
        // they are released.
        decoded = Picture(picture_.width, picture_.height);
    } else if (finish_) {
        finish_(*decoded);
    }
    picture_ = std::move(*decoded);
}

void Texture::ReleasePixels() const {
    if (encoded_.empty()) return;
    picture_.pixels.clear();
    picture_.pixels.shrink_to_fit();
}

void Texture::SetPixels(Picture picture) {
    picture_ = std::move(picture);
    // The old file and its finish must go too, or `Pixels` could bring the old picture back after
    // a release.
    encoded_.clear();
    encoded_.shrink_to_fit();
    finish_ = nullptr;
    MarkChanged();
}

void Texture::MarkChanged() {
    static std::uint64_t lastStamp = 0;
    stamp_ = ++lastStamp;
}

}  // namespace engine
