#pragma once

#include "engine/core/routine.h"
#include "scripting/lua/lua_function.h"

namespace morvelle::lua {

/// Runs the function at `index` as a Lua coroutine, step by step as a routine of the engine: each value that
/// it yields says how long to wait before it goes on. That is nothing for the next frame, a number of
/// seconds, or a `Wait`. An error in the function ends the routine and is logged like any routine's.
engine::Routine RunCoroutine(lua_State* L, int index);

}  // namespace morvelle::lua
