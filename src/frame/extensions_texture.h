#pragma once

#include "engine/assets/texture.h"
#include "frame/prelude.h"

namespace morvelle::ExtensionsTexture {

/// The source scaled to the target height and centred on white. Null for a source wider than it is tall.
TexturePtr CreateThumbTexture(const Texture& source, int targetWidth, int targetHeight);

}  // namespace morvelle::ExtensionsTexture
