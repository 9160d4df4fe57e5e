#pragma once

#include <map>

#include "engine/assets/texture.h"
#include "frame/singleton.h"

namespace engine {
class Image;
}

namespace morvelle {

/// The pictures that the server names by address. Each is downloaded once per device: it is kept as a file,
/// and as a texture for the rest of the run.
class NetworkAssetsManager : public Pattern::Singleton<NetworkAssetsManager> {
    COMPONENT(NetworkAssetsManager, Component)

public:
    /// Answers before it returns when the picture is in memory. A failure is logged and never calls back.
    void SetAsyncTexture(const std::string& address, Callback<TexturePtr> callback);
    /// The renderer keeps every texture in 32 bits, so the two forms give the same.
    void SetAsyncTextureWithARGB32(const std::string& address, Callback<TexturePtr> callback) {
        SetAsyncTexture(address, std::move(callback));
    }
    bool HasTexture(const std::string& address) const { return textureCache.contains(GetKey(address)); }
    static std::string GetKey(const std::string& address);

    /// Shows the picture at a full address in `image`. Until it arrives, and for a blank address, the image
    /// shows the sprite that its template gave it. Only the latest request for an image counts, so a recycled
    /// cell never gets the picture of its former record.
    static void ShowIn(Image& image, const std::string& address);

private:
    void OnCreate() override;
    Routine Load(std::string address, Callback<TexturePtr> callback);

    std::map<std::string, TexturePtr> textureCache;
    std::string pathRoot;
};

}  // namespace morvelle
