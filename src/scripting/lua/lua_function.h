#pragma once

#include <memory>

#include "scripting/lua/lua_state.h"

namespace morvelle::lua {

/// The environment that a raw state belongs to.
LuaState& StateOf(lua_State* L);

/// A Lua function that C++ keeps, to call it later. Calling it once its environment has gone does nothing.
class LuaFunction {
public:
    /// Keeps the function at `index`.
    LuaFunction(lua_State* L, int index);

    /// Throws `LuaError` when the function fails.
    template <class... Args>
    void operator()(const Args&... args) const;

    bool IsGone() const { return ref_->token.expired(); }
    /// Whether this is the very value at `index`.
    bool Is(lua_State* L, int index) const;
    /// Pushes the function; false, pushing nothing, when its environment has gone.
    bool Push() const;

private:
    struct Ref {
        lua_State* L;
        int ref;
        std::weak_ptr<void> token;
        ~Ref();
    };
    std::shared_ptr<Ref> ref_;
};

}  // namespace morvelle::lua
