#pragma once

#include <map>

#include "engine/assets/texture.h"
#include "engine/core/routine.h"
#include "frame/singleton.h"

namespace engine {
class Image;
}

namespace morvelle {

/// The pictures that the server names by address. Each is downloaded once per device: it is kept as a file,
/// and as a texture for the rest of the run.
///
///     NetworkAssetsManager::Instance()->SetAsyncTexture(address, {this, [this](TexturePtr picture) {
///         icon->sprite = picture;
///     }});
class NetworkAssetsManager : public Pattern::Singleton<NetworkAssetsManager> {
    COMPONENT(NetworkAssetsManager, Component)

public:
    /// The most that one picture may take, as a file or as a download.
    static constexpr size_t kMostPictureBytes = size_t{8} << 20;
    /// How long a caller that waits for pictures waits at most: a picture that has not come by then never
    /// will, and the cache tells no one of a failure.
    static constexpr double kMostWaitSeconds = 3;

    /// Answers before it returns when the picture is in memory; asks made while it is on its way share its
    /// fetch, and all get the one texture. A failure is logged and never calls back;
    /// so is an address that is not http or https, since the server's data must not reach local files.
    /// A texture made here keeps one bit of alpha, as the compressed format of the devices does.
    void SetAsyncTexture(const std::string& address, Callback<TexturePtr> callback) {
        Request(address, std::move(callback), Alpha::OneBit);
    }
    /// The same with the whole alpha, for a picture whose soft edges show.
    void SetAsyncTextureWithARGB32(const std::string& address, Callback<TexturePtr> callback) {
        Request(address, std::move(callback), Alpha::Full);
    }
    bool HasTexture(const std::string& address) const { return textureCache.contains(GetKey(address)); }
    /// Names the file of an address. Files of earlier runs must be found again, so the rule never changes:
    /// the string hashes of the two halves, in UTF-16 units, joined into one signed 64-bit number.
    static std::string GetKey(const std::string& address);
    static std::int64_t GetInt64HashCode(std::string_view address);
    /// Whether an address from the server may be fetched: http and https alone reach no local file.
    static bool IsWebAddress(std::string_view address);

    /// Shows the picture at a full address in `image`. Until it arrives, and for a blank address, the image
    /// shows the sprite that its template gave it. Only the latest request for an image counts, so a recycled
    /// cell never gets the picture of its former record.
    static void ShowIn(Image& image, const std::string& address);

private:
    /// Whatever form made a cached texture answers both.
    enum class Alpha { OneBit, Full };

    struct Shown {
        TexturePtr placeholder;
        std::string address;
    };
    /// Those who wait for a picture, in the order they asked, and the fetch that will answer them.
    struct Waiting {
        /// Lives as long as the fetch's routine, which may be stopped or fail without answering anyone.
        std::weak_ptr<const void> fetch;
        std::vector<Callback<TexturePtr>> callbacks;
    };

    void OnCreate() override;
    void Request(const std::string& address, Callback<TexturePtr> callback, Alpha alpha);
    /// Reads or downloads the picture of a key for those who wait for it, who are told nothing of a failure.
    /// It holds `fetch` for as long as it lives, which tells a later ask whether there is a fetch to join.
    Routine Load(std::string address, std::string key, Alpha alpha, std::shared_ptr<const void> fetch);
    /// Writes a downloaded picture as its file, and tells whether it could. A whole PNG is written as it
    /// came, since encoding it again would give the same pixels at the cost of the time and of a copy of
    /// them; any other download is encoded, so that the file kept for good is always a whole PNG.
    static bool Store(const std::string& file, const std::string& address, std::string_view downloaded,
                      const Picture& picture);
    void Keep(const std::string& key, Bytes file, Picture picture, Alpha alpha);
    /// Hands the picture of a key to all who wait for it, or forgets them when it did not come.
    void Answer(const std::string& key);

    std::map<std::string, TexturePtr> textureCache;
    /// Those who wait for each picture on its way: a second ask joins the fetch under way rather than making
    /// another, as the banners and tiles of a first start would.
    std::map<std::string, Waiting> waiting_;
    std::string pathRoot;
    std::map<ObjectId, Shown> shown_;  ///< What each image of `ShowIn` waits for.
};

}  // namespace morvelle
