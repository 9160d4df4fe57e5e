/*
 * Signs a player in, opens views and reads back what the app passed to the host. Shares and
 * dialogs are taken from the host's own record, so a test acts first, waits, and reads afterwards.
 */
#include "journeys/social_journey.h"

#include <zbar.h>

#include "engine/assets/picture.h"
#include "engine/core/files.h"
#include "frame/ui_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {

void SocialJourney::SetUp() {
    SignIn();
    bool loaded = false;
    DollServiceManager::Instance()->Promotion(
        Callback<const std::vector<PromotionItem>&>::Unowned([&] { loaded = true; }));
    // Waits for up to 60 frames, one second in all, and stops as soon as the callback has run.
    for (int frame = 0; frame < 60 && !loaded; ++frame) Wait(1 / 60.0);
    ASSERT_TRUE(loaded);
}

void SocialJourney::Open(const std::string& path, std::any args) {
    ASSERT_TRUE(UIManager::Instance()->OpenView(path, std::move(args)));
    Wait(1);
}

std::optional<engine::Json> SocialJourney::LastShare(std::string* kind) {
    // Goes from the newest call to the oldest, so other calls made after the share are skipped.
    for (auto call = Host().calls.rbegin(); call != Host().calls.rend(); ++call) {
        if (call->method != "Zenet2Platform_Share") continue;
        if (kind) *kind = call->arguments.at(0);
        return engine::ParseJson(call->arguments.at(1));
    }
    return std::nullopt;
}

std::string SocialJourney::DialogMessage() {
    const auto* dialog = Host().OpenDialog();
    return dialog ? dialog->message : "";
}

std::string SocialJourney::DecodeQRCode(const std::string& pngPath) {
    const auto bytes = engine::ReadFile(pngPath);
    const auto picture = bytes ? engine::Picture::Decode(*bytes) : std::nullopt;
    if (!picture) return {};
    std::string grey(picture->pixels.size(), '\0');
    // Y800 holds one grey byte per pixel. A pixel of 30, 60, 90 becomes 60, and white gives 765 /
    // 3 = 255, which still fits.
    for (size_t i = 0; i < grey.size(); ++i) {
        const engine::Pixel& pixel = picture->pixels[i];
        grey[i] = static_cast<char>((pixel.r + pixel.g + pixel.b) / 3);
    }
    zbar::ImageScanner scanner;
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    // The bytes as they are: a guess at their character set would garble a UTF-8 name.
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
    zbar::Image image(picture->width, picture->height, "Y800", grey.data(), grey.size());
    // Zero means that no code was found and a negative number that the scan failed; both give an
    // empty text.
    if (scanner.scan(image) <= 0) return {};
    return image.symbol_begin()->get_data();
}

}  // namespace morvelle
