#pragma once

#include "engine/render/scene_frame.h"

namespace engine::gl {

/// How many times the texture of an item can be halved before it is copied to the context, with the picture
/// unchanged: the most for which every pixel that the item covers in a picture of `size` still samples from
/// that level or a coarser one. It is a bound that holds wherever the item's surface turns, from the nearest
/// that it comes to the eye and the least texels that any of its triangles spreads over its length.
int SparedHalvings(const DrawItem& item, const Mat4& viewProjection, Vec2 size);

}  // namespace engine::gl
