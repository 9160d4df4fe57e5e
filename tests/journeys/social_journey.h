#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/json.h"
#include "support/app_test.h"

namespace morvelle {

/// A signed-in player with the promotions that the login screen would have loaded, and ways to read what the
/// share kit and the dialogs were handed.
class SocialJourney : public AppTest {
protected:
    explicit SocialJourney(engine::Vec2 screenSize = {540, 960}, std::string channel = {})
        : AppTest(screenSize, std::move(channel)) {}

    void SetUp() override;

    /// Opens a view from the lobby's side and lets it settle.
    void Open(const std::string& path, std::any args = {});
    /// The JSON of the last share handed to the host, and its kind ("WXImage", "WXWebpage"); null without
    /// one.
    std::optional<engine::Json> LastShare(std::string* kind = nullptr);
    /// The message of the open dialog, or empty.
    std::string DialogMessage();
    /// The text of the first QR code in a picture file, or empty.
    static std::string DecodeQRCode(const std::string& pngPath);
};

}  // namespace morvelle
