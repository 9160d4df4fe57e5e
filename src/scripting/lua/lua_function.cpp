#include "scripting/lua/lua_function.h"

namespace morvelle::lua {

LuaState& StateOf(lua_State* L) {
    return **static_cast<LuaState**>(lua_getextraspace(L));
}

LuaFunction::LuaFunction(lua_State* L, int index) {
    lua_pushvalue(L, index);
    // Kept with the environment's main thread: `L` may be a coroutine, which Lua frees once it has ended
    // while the function lives on. Made in place: a temporary `Ref` would give the reference back as it went.
    LuaState& state = StateOf(L);
    ref_.reset(new Ref{state.L(), luaL_ref(L, LUA_REGISTRYINDEX), state.Token()});
}

LuaFunction::Ref::~Ref() {
    if (!token.expired()) luaL_unref(L, LUA_REGISTRYINDEX, ref);
}

bool LuaFunction::Is(lua_State* L, int index) const {
    index = lua_absindex(L, index);
    if (IsGone() || !Push()) return false;
    const bool same = lua_rawequal(L, -1, index);
    lua_pop(L, 1);
    return same;
}

bool LuaFunction::Push() const {
    if (IsGone()) return false;
    lua_rawgeti(ref_->L, LUA_REGISTRYINDEX, ref_->ref);
    return true;
}

}  // namespace morvelle::lua
