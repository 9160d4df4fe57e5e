#pragma once

#include "engine/assets/texture.h"
#include "frame/prelude.h"

namespace morvelle::UtilsCommon {

/// A QR code of 256 by 256 pixels. It has no margin, so show it on white. Null for a text that no code holds.
TexturePtr CreateQRCodeSprite(const std::string& content);

/// Takes a random element out of the list; -1 when it is empty.
int RandomIntFromList(std::vector<int>& list);

}  // namespace morvelle::UtilsCommon
