#pragma once

#include <string_view>

#include "engine/assets/picture.h"

namespace engine {

/// Decode straight into the picture's own pixels, with no surface in between. Both leave the picture as
/// it was and give false for a file they cannot read.
bool ReadPng(std::string_view bytes, Picture& picture);
/// At the least reduced size that covers `least`; see `Picture::Decode`.
bool ReadJpeg(std::string_view bytes, Vec2 least, Picture& picture);

}  // namespace engine
