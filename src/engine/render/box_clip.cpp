#include "engine/render/box_clip.h"

#include <array>
#include <stdexcept>

namespace engine::gl {
namespace {

/// Each plane adds a corner at most, so a polygon of six corners cut by the six planes of a box keeps twelve
/// at most.
using Corners = std::array<Vec3, 12>;

/// Keeps the side of the plane `point[axis] * sign <= limit * sign` (Sutherland and Hodgman).
size_t ClipToPlane(const Corners& from, size_t count, Corners& kept, int axis, float limit, float sign) {
    size_t out = 0;
    for (size_t i = 0; i < count; ++i) {
        const Vec3 a = from[i], b = from[(i + 1) % count];
        const float da = (a[axis] - limit) * sign, db = (b[axis] - limit) * sign;
        if (da <= 0) kept[out++] = a;
        if ((da < 0) != (db < 0) && da != db) kept[out++] = glm::mix(a, b, da / (da - db));
    }
    return out;
}

}  // namespace

void ClipToBox(std::vector<Vec3>& polygon, Vec3 low, Vec3 high) {
    Vec3 least = polygon.empty() ? Vec3(0) : polygon.front(), most = least;
    for (const Vec3& point : polygon) {
        least = glm::min(least, point);
        most = glm::max(most, point);
    }
    // Most polygons lie wholly outside the box or wholly within it, and need no cutting.
    if (glm::any(glm::greaterThan(least, high)) || glm::any(glm::lessThan(most, low))) return polygon.clear();
    if (glm::all(glm::greaterThanEqual(least, low)) && glm::all(glm::lessThanEqual(most, high))) return;
    if (polygon.size() > Corners().size() / 2) throw std::logic_error("a polygon of too many corners to cut");

    Corners a, b;
    std::copy(polygon.begin(), polygon.end(), a.begin());
    size_t count = polygon.size();
    for (int axis = 0; axis < 3 && count; ++axis) {
        count = ClipToPlane(a, count, b, axis, high[axis], 1);
        count = ClipToPlane(b, count, a, axis, low[axis], -1);
    }
    polygon.assign(a.begin(), a.begin() + std::ptrdiff_t(count));
}

}  // namespace engine::gl
