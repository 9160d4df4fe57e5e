#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine::gl {

/// Keeps the part of a flat convex polygon that lies within the box from `low` to `high`: empty when none
/// does.
void ClipToBox(std::vector<Vec3>& polygon, Vec3 low, Vec3 high);

}  // namespace engine::gl
