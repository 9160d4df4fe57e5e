#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine::gl {

/// Pixels from `low` up to, not including, `high`; empty when they meet.
struct PixelRect {
    glm::ivec2 low{0}, high{0};

    bool IsEmpty() const { return high.x <= low.x || high.y <= low.y; }
    int Area() const { return IsEmpty() ? 0 : (high.x - low.x) * (high.y - low.y); }
    void Add(const PixelRect& other);
    bool Overlaps(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

/// All the pixels of a picture of that size.
PixelRect Whole(Vec2 size);

/// Joins rectangles where that costs no pixels, then the pairs that grow least when joined, down to a few:
/// each one is a drawing of the picture. The whole picture when they would cover most of it, if so wished.
std::vector<PixelRect> Merged(std::vector<PixelRect> rects, Vec2 size, bool wholeWhenMost = true);

}  // namespace engine::gl
