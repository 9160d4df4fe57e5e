#include "scripting/network_assets_manager.h"

#include <filesystem>

#include "engine/core/describe.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "engine/platform/url_loader.h"
#include "engine/ui/image.h"
#include "frame/game_manager.h"

namespace morvelle {
namespace {

/// Past this many images, `ShowIn` forgets those that are gone.
constexpr size_t kShownBeforeSweep = 512;

/// The string hash of UTF-16 text: h = h * 31 + unit, wrapping in 32 bits.
std::int32_t StringHash(std::u16string_view units) {
    std::uint32_t hash = 0;
    for (const char16_t unit : units) hash = hash * 31 + unit;
    return static_cast<std::int32_t>(hash);
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (char32_t c : DecodeUtf8(text)) {
        if (c < 0x10000) {
            units += static_cast<char16_t>(c);
        } else {
            c -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (c >> 10));
            units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return units;
}

/// The loader's picture, or why there is none.
std::optional<Picture> PictureOf(const UrlLoader& loader, std::string_view kind, std::string_view address) {
    if (loader.Failed()) {
        Log::Warning("{} n_url({}) is not reachable.", kind, address);
        return std::nullopt;
    }
    std::optional<Picture> picture = loader.ToPicture();
    if (!picture) Log::Warning("{} url({}) is not reachable.", kind, address);
    return picture;
}

/// What a punch-through format keeps: each pixel is either opaque or clear.
void KeepOneBitOfAlpha(Picture& picture) {
    constexpr std::uint8_t kHalf = 128;
    for (Pixel& pixel : picture.pixels) pixel.a = pixel.a < kHalf ? 0 : 255;
}

}  // namespace

DESCRIBE(NetworkAssetsManager)

void NetworkAssetsManager::OnCreate() {
    pathRoot = Engine::Get().config.dataDir + "/NetworkAssets/";
    MakePrivateFolder(pathRoot);  // A folder that cannot be made fails each download on its own.
}

std::int64_t NetworkAssetsManager::GetInt64HashCode(std::string_view address) {
    const std::u16string units = ToUtf16(address);
    const size_t half = units.size() / 2;
    const std::int64_t first = StringHash(std::u16string_view(units).substr(0, half));
    const std::int64_t second = StringHash(std::u16string_view(units).substr(half));
    // The second hash is sign-extended, so a negative one sets every bit of the first word.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(first) << 32) | second;
}

bool NetworkAssetsManager::IsWebAddress(std::string_view address) {
    const std::string lower = ToLowerAscii(address.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

std::string NetworkAssetsManager::GetKey(const std::string& address) {
    return std::to_string(GetInt64HashCode(address));
}

void NetworkAssetsManager::Request(const std::string& address, Callback<TexturePtr> callback, Alpha alpha) {
    if (!IsWebAddress(address)) {
        Log::Warning("Image url({}) is not an http or https address.", address);
        return;
    }
    std::string key = GetKey(address);
    if (const auto cached = textureCache.find(key); cached != textureCache.end()) {
        callback(cached->second);
        return;
    }
    Waiting& waiting = waiting_[key];
    waiting.callbacks.push_back(std::move(callback));
    if (!waiting.fetch.expired()) return;
    // None is on its way, or the one that was has ended without an answer, which nobody would ever get.
    auto fetch = std::make_shared<bool>();
    waiting.fetch = fetch;
    StartRoutine(Load(address, std::move(key), alpha, std::move(fetch)));
}

Routine NetworkAssetsManager::Load(std::string address, std::string key, Alpha alpha,
                                   std::shared_ptr<const void> /*fetch*/) {
    // Only the memory answers at once, so that a caller can count on one order.
    co_await NextFrame();
    const std::string file = pathRoot + key + ".png";
    if (std::filesystem::exists(file)) {
        const auto local = std::make_unique<UrlLoader>("file://" + file, kMostPictureBytes);
        co_await local->Done();
        if (auto picture = PictureOf(*local, "Local Image", "file://" + file)) {
            Keep(key, local->Content(), std::move(*picture), alpha);
        } else {
            // A damaged file would fail every later request, so it makes way for a new download.
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    }
    if (!textureCache.contains(key)) {
        const auto remote = std::make_unique<UrlLoader>(address, kMostPictureBytes);
        co_await remote->Done();
        std::optional<Picture> picture = PictureOf(*remote, "Image", address);
        if (picture && Store(file, address, remote->Content(), *picture))
            Keep(key, remote->Content(), std::move(*picture), alpha);
    }
    Answer(key);
}

bool NetworkAssetsManager::Store(const std::string& file, const std::string& address,
                                 std::string_view downloaded, const Picture& picture) {
    try {
        if (Picture::IsWholePng(downloaded))
            WriteFileAtomically(file, downloaded);
        else
            WriteFileAtomically(file, picture.EncodePng());
        return true;
    } catch (const std::runtime_error& error) {
        Log::Warning("Image url({}) cannot be kept: {}", address, error.what());
        return false;
    }
}

void NetworkAssetsManager::Answer(const std::string& key) {
    // Taken out first, so that a caller who asks again from its callback finds the picture, or a new fetch.
    auto waiting = waiting_.extract(key);
    const auto kept = textureCache.find(key);
    if (!waiting || kept == textureCache.end()) return;
    for (const Callback<TexturePtr>& callback : waiting.mapped().callbacks) callback(kept->second);
}

void NetworkAssetsManager::Keep(const std::string& key, Bytes file, Picture picture, Alpha alpha) {
    const Handle<GameManager> game = GameManager::Instance();
    // Small devices get mipmaps, which spare them the shimmer of downscaled pictures.
    const bool mipmaps = !game || game->level() == 0;
    const Texture::Finish finish = alpha == Alpha::OneBit ? KeepOneBitOfAlpha : Texture::Finish();
    // The file is kept rather than the pixels, which are decoded again when the picture is first drawn: many
    // are never drawn, such as those of rows not yet scrolled to and the share card's, the size of a screen.
    const TexturePtr& kept =
        textureCache.emplace(key, Texture::FromFile(std::move(file), std::move(picture), mipmaps, finish))
            .first->second;
    kept->ReleasePixels();
}

void NetworkAssetsManager::ShowIn(Image& image, const std::string& address) {
    const Handle<NetworkAssetsManager> manager = Instance();
    if (!manager) return;
    auto& shown = manager->shown_;
    if (shown.size() > kShownBeforeSweep)
        std::erase_if(shown, [](const auto& entry) { return !Object::Find(entry.first); });

    Shown& entry = shown.try_emplace(image.Id(), Shown{image.sprite, ""}).first->second;
    entry.address = address;
    image.sprite = entry.placeholder;
    if (Trim(address).empty()) return;
    manager->SetAsyncTexture(address, {&image, [&image, address, manager](TexturePtr picture) {
                                           const auto now = manager->shown_.find(image.Id());
                                           if (now != manager->shown_.end() && now->second.address == address)
                                               image.sprite = std::move(picture);
                                       }});
}

}  // namespace morvelle
