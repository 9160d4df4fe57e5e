#pragma once

#include <string>

#include "engine/core/component.h"
#include "frame/prelude.h"

namespace morvelle {

struct StreamingAssetsUtil {
    /// The "file://" address of a file that ships in the package, for the URL loader.
    static std::string StreamingAssetURLForPath(const std::string& path);
};

/// Shows "LoadingBG.jpg" of the package in the image beside it; the template's picture stays until then,
/// and for good when the file cannot be read. The picture covers the screen, so it is decoded at the least
/// size that covers the screen, and again when the window grows past that. It stands beneath the screens'
/// root, and draws nothing while they hide it.
class StreamingSprite : public Component {
    COMPONENT(StreamingSprite, Component)

    void OnStart() override;
    void OnUpdate() override;
    Routine Show();

    Vec2 shownFor_{0};
};

}  // namespace morvelle
