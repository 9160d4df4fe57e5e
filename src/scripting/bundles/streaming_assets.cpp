#include "scripting/bundles/streaming_assets.h"

#include "engine/core/describe.h"
#include "engine/platform/url_loader.h"
#include "engine/ui/image.h"
#include "frame/ui_manager.h"

namespace morvelle {

DESCRIBE(StreamingSprite)

std::string StreamingAssetsUtil::StreamingAssetURLForPath(const std::string& path) {
    return "file://" + Engine::Get().config.packageDir + "/" + path;
}

void StreamingSprite::OnStart() {
    StartRoutine(Show());
}

void StreamingSprite::OnUpdate() {
    Image* image = Get<Image>();
    if (!image) return;
    // Not drawn, the picture is not held where it is drawn from either, until it shows again.
    image->SetEnabled(!UIManager::HasInstance() || !UIManager::Instance()->ScreensHideTheRoot());
    // Growth in either direction is enough: after 1280 by 720, 1000 by 800 decodes again, while
    // 1000 by 600 does not.
    if (image->IsEnabled() && glm::any(glm::greaterThan(Engine::Get().screenSize, shownFor_)))
        StartRoutine(Show());
}

Routine StreamingSprite::Show() {
    // Recorded before the wait, so that `OnUpdate` does not start another load in each frame until
    // this one ends. A failed load is likewise not tried again until the screen grows.
    shownFor_ = Engine::Get().screenSize;
    UrlLoader loader(StreamingAssetsUtil::StreamingAssetURLForPath("LoadingBG.jpg"));
    co_await loader.Done();
    auto picture = loader.Failed() ? std::nullopt : Picture::Decode(loader.Content(), shownFor_);
    Image* image = Get<Image>();
    if (picture && image) image->sprite = Texture::FromFile(loader.Content(), std::move(*picture), false);
}

}  // namespace morvelle
