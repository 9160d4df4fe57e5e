#include "engine/render/box_clip.h"

namespace engine::gl {
namespace {

/// Keeps the side of the plane `point[axis] * sign <= limit * sign` (Sutherland and Hodgman).
void ClipToPlane(std::vector<Vec3>& polygon, int axis, float limit, float sign) {
    std::vector<Vec3> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec3 from = polygon[i], to = polygon[(i + 1) % polygon.size()];
        const float a = (from[axis] - limit) * sign, b = (to[axis] - limit) * sign;
        if (a <= 0) kept.push_back(from);
        if ((a < 0) != (b < 0) && a != b) kept.push_back(glm::mix(from, to, a / (a - b)));
    }
    polygon = std::move(kept);
}

}  // namespace

void ClipToBox(std::vector<Vec3>& polygon, Vec3 low, Vec3 high) {
    for (int axis = 0; axis < 3 && !polygon.empty(); ++axis) {
        ClipToPlane(polygon, axis, high[axis], 1);
        if (!polygon.empty()) ClipToPlane(polygon, axis, low[axis], -1);
    }
}

}  // namespace engine::gl
