#pragma once

#include "engine/render/pixel_rect.h"
#include "engine/ui/paint/draw_list.h"

namespace engine::gl {

/// Where a screen of that size that shows `shown` must be drawn again to show `list`, as a few rectangles:
/// about each triangle that one list has and the other lacks. The triangles that both have, kept in the same
/// order, cover the same pixels in the same way wherever the others moved in the list, so every other pixel
/// is already right. Empty when the lists draw the same picture.
std::vector<PixelRect> ChangedUiPixels(const DrawList& shown, const DrawList& list, Vec2 size);

/// The triangles of `list` that may show within the rectangle, in their order: all that a drawing within it
/// needs, which spares the rasteriser the rest of the screen and what lies beneath an opaque cover of all
/// of it.
DrawList TrianglesWithin(const DrawList& list, const PixelRect& rect, Vec2 size);

}  // namespace engine::gl
