#pragma once

#include "engine/render/pixel_rect.h"
#include "engine/render/scene_frame.h"

// Which pixels a change between two scene frames can touch, so that a picture that still shows the first
// frame need only be drawn again there. Every bound errs on the large side.
namespace engine::gl {

/// The pixels of a picture of that size that the item may cover.
PixelRect CoveredBy(const DrawItem& item, const Mat4& viewProjection, Vec2 size);

/// The texels of the shadow map that the item may cover.
PixelRect MappedBy(const DrawItem& item, const Lighting& lighting, int mapSide);

/// Where the shadow map that held `shown`'s casters must be drawn again to hold `frame`'s: all of it when
/// the light or the number of casters changed.
PixelRect ChangedTexels(const SceneFrame& shown, const SceneFrame& frame, int mapSide);

/// Puts back where `shown` has them the items of `frame` that moved by so little that no corner of theirs
/// went as far as a fifth of a pixel of a picture of that size, nor of a texel of the shadow map: what does
/// not move by a pixel does not count as moving. Each item is measured against where it was last drawn, so
/// a slow drift is drawn once it adds up.
void HoldStill(const SceneFrame& shown, SceneFrame& frame, Vec2 size, int mapSide);

/// Where a picture of `shown`, of that size, must be drawn again to show `frame`, as a few rectangles: the
/// places the changed items left and took, and the surfaces their shadows may fall on. All of it when
/// anything else changed.
std::vector<PixelRect> ChangedPixels(const SceneFrame& shown, const SceneFrame& frame, Vec2 size,
                                     int mapSide);

}  // namespace engine::gl
