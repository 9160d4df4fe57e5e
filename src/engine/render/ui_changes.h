#pragma once

#include "engine/render/pixel_rect.h"
#include "engine/ui/paint/draw_list.h"

namespace engine::gl {

/// What sets two lists of UI triangles apart.
struct UiChanges {
    /// A few rectangles about the triangles that one list has and the other lacks. The triangles that both
    /// have, kept in the same order, cover the same pixels in the same way wherever the others moved in the
    /// list, so every other pixel is already right. Empty when the lists draw the same picture.
    std::vector<PixelRect> rects;
    /// Those triangles themselves, three corners each, which touch no pixel that the rectangles do not hold:
    /// where thin ones lie far apart, such as the edges of a turning shape, they are all that changed.
    std::vector<Vec2> corners;
    double area = 0;  ///< Of those triangles, in pixels.
};

/// Where a screen of that size that shows `shown` must be drawn again to show `list`.
UiChanges ChangedUi(const DrawList& shown, const DrawList& list, Vec2 size);

/// The triangles of `list` that may show within the rectangle, in their order: all that a drawing within it
/// needs, which spares the rasteriser the rest of the screen and what lies beneath an opaque cover of all
/// of it.
DrawList TrianglesWithin(const DrawList& list, const PixelRect& rect, Vec2 size);

}  // namespace engine::gl
