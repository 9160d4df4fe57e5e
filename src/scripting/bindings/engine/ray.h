#pragma once

#include "engine/core/math.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {

/// What scripts hold of a ray. The engine casts by origin and direction, and keeps no type of its own for it.
struct Ray {
    engine::Vec3 origin{0};
    engine::Vec3 direction{0, 0, 1};
};

}  // namespace morvelle::lua
