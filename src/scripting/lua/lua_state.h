#pragma once

#include <lua.hpp>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace morvelle::lua {

struct LuaError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// One Lua environment with every bound class of the app. It loads source alone, never precompiled chunks,
/// and reaches no file, program or native library: scripts find modules through the app's loader only, and
/// of the standard libraries they have the base, modules, coroutines, tables, strings, maths, UTF-8 and the
/// clock. Its memory is bounded.
class LuaState {
public:
    LuaState();
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    lua_State* L() const { return state_; }

    /// Compiles source text and leaves the function on the stack. Throws `LuaError`.
    void Load(std::string_view source, const std::string& chunkName);
    /// Runs source in the global environment, or in the table at `environment` on the stack. Throws
    /// `LuaError` with Lua's message and traceback.
    void Run(std::string_view source, const std::string& chunkName, int environment = 0);
    /// Calls the function below `arguments` values on the stack, leaving no results. Throws `LuaError`.
    void Call(int arguments);

    /// Lets a function that outlives a call tell whether this state is still there.
    std::weak_ptr<void> Token() const { return token_; }
    void CollectGarbage() { lua_gc(state_, LUA_GCCOLLECT); }

private:
    void OpenLibraries();
    void Restrict();

    lua_State* state_;
    size_t used_ = 0;  ///< Bytes that Lua holds.
    std::shared_ptr<void> token_ = std::make_shared<int>();
};

}  // namespace morvelle::lua
