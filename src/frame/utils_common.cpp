/*
 * Draws text as a QR code texture and deals random numbers out of a list. The list is the caller's
 * and shrinks with each pick, so repeated calls never deal the same element twice.
 */
#include "frame/utils_common.h"

#include <qrencode.h>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace morvelle::UtilsCommon {

TexturePtr CreateQRCodeSprite(const std::string& content) {
    constexpr int kSide = 256;
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(content.c_str(), 0, QR_ECLEVEL_L), QRcode_free);
    if (!code) {
        Log::Error("Cannot make a QR code of {} bytes.", content.size());
        return nullptr;
    }

    // Modules are a whole number of pixels, since scanners trip over uneven ones.
    const int moduleSide = kSide / code->width;
    // A code 21 modules wide gets 256 / 21 = 12 pixels a module, so it spans 252 pixels and starts
    // at pixel 2.
    const int codeSide = moduleSide * code->width;
    const int origin = (kSide - codeSide) / 2;
    Picture picture(kSide, kSide, {255, 255, 255, 255});
    for (int y = 0; y < codeSide; ++y) {
        for (int x = 0; x < codeSide; ++x) {
            // The lowest bit of a module's byte tells dark from light; the other bits are the
            // encoder's flags.
            const bool dark = code->data[y / moduleSide * code->width + x / moduleSide] & 1;
            if (dark) picture.At(origin + x, origin + y) = {0, 0, 0, 255};
        }
    }
    return std::make_shared<Texture>(std::move(picture));
}

int RandomIntFromList(std::vector<int>& list) {
    if (list.empty()) return -1;
    const auto picked = list.begin() + Random().Int(0, static_cast<int>(list.size()));
    // Copied first, since erasing invalidates the iterator.
    const int value = *picked;
    list.erase(picked);
    return value;
}

}  // namespace morvelle::UtilsCommon
