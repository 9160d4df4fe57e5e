#include "engine/assets/texture.h"

#include <fmt/core.h>

#include "engine/assets/asset_source.h"

namespace engine {

Texture::Texture(Picture picture, bool mipmaps) : mipmaps_(mipmaps) {
    SetPixels(std::move(picture));
}

TexturePtr Texture::RenderTarget(int width, int height) {
    Picture extent;
    extent.width = std::max(width, 1);
    extent.height = std::max(height, 1);
    return std::make_shared<Texture>(std::move(extent), /*mipmaps=*/false);
}

TexturePtr Texture::Load(AssetSource& source, std::string_view path) {
    return source.Cached<Texture>(path, [&] {
        const std::string file = fmt::format("art/{}.png", path);
        auto picture = Picture::Decode(source.Require(file));
        if (!picture) throw AssetError(file + " is not a picture");
        return std::make_shared<Texture>(std::move(*picture));
    });
}

void Texture::SetPixels(Picture picture) {
    picture_ = std::move(picture);
    MarkChanged();
}

void Texture::MarkChanged() {
    static std::uint64_t lastStamp = 0;
    stamp_ = ++lastStamp;
}

}  // namespace engine
