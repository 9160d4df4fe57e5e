/*
 * Does sums on pixel rectangles and boils a list of them down to at most `kMostRects`. Free joins
 * come first, then forced ones, and last the choice to take the whole picture instead.
 */
#include "engine/render/pixel_rect.h"

#include <limits>
#include <tuple>

namespace engine::gl {
namespace {

constexpr int kMostRects = 8;

PixelRect Joined(PixelRect a, const PixelRect& b) {
    a.Add(b);
    return a;
}

/// Whether one rectangle about both costs no more pixels than the two.
bool WorthJoining(const PixelRect& a, const PixelRect& b) {
    // Two 10 by 10 squares side by side join, 200 against 200; with a gap of 5 they do not, 250
    // against 200.
    return Joined(a, b).Area() <= a.Area() + b.Area();
}

}  // namespace

void PixelRect::Add(const PixelRect& other) {
    if (other.IsEmpty()) return;
    // An empty rectangle's corners must not count: a default one would stretch the result to the
    // origin.
    if (IsEmpty()) {
        *this = other;
        return;
    }
    low = glm::min(low, other.low);
    high = glm::max(high, other.high);
}

bool PixelRect::Overlaps(const PixelRect& other) const {
    // `high` is exclusive, so rectangles that only share an edge do not overlap.
    return !IsEmpty() && !other.IsEmpty() && low.x < other.high.x && other.low.x < high.x &&
           low.y < other.high.y && other.low.y < high.y;
}

PixelRect Whole(Vec2 size) {
    return {{0, 0}, {int(size.x), int(size.y)}};
}

std::vector<PixelRect> Merged(std::vector<PixelRect> rects, Vec2 size, bool wholeWhenMost) {
    std::erase_if(rects, [](const PixelRect& rect) { return rect.IsEmpty(); });
    std::vector<PixelRect> merged;
    for (PixelRect rect : rects) {
        for (auto other = merged.begin(); other != merged.end();) {
            if (!WorthJoining(rect, *other)) {
                ++other;
                continue;
            }
            rect.Add(*other);
            merged.erase(other);
            // The grown rectangle may now suit ones it passed over, so the search starts again;
            // each restart has erased one, so it ends.
            other = merged.begin();
        }
        merged.push_back(rect);
    }
    while (merged.size() > size_t(kMostRects)) {
        size_t bestA = 0, bestB = 1;
        int leastGrowth = std::numeric_limits<int>::max();
        for (size_t a = 0; a < merged.size(); ++a) {
            for (size_t b = a + 1; b < merged.size(); ++b) {
                const int growth = Joined(merged[a], merged[b]).Area() - merged[a].Area() - merged[b].Area();
                if (growth < leastGrowth) std::tie(bestA, bestB, leastGrowth) = std::tuple(a, b, growth);
            }
        }
        merged[bestA].Add(merged[bestB]);
        merged.erase(merged.begin() + std::ptrdiff_t(bestB));
    }
    // Pixels where rectangles overlap count once for each.
    int area = 0;
    for (const PixelRect& rect : merged) area += rect.Area();
    // Past most of the picture, one drawing costs less than several.
    if (wholeWhenMost && area > Whole(size).Area() * 3 / 4) return {Whole(size)};
    return merged;
}

}  // namespace engine::gl
