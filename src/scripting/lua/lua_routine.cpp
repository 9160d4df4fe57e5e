#include "scripting/lua/lua_routine.h"

#include <optional>

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Routine;

/// Waits as the script asked, whatever the kind of wait.
struct Await : std::suspend_always {
    explicit Await(Routine::Wait wait) : wait(std::move(wait)) {}
    Routine::Wait wait;
    void await_suspend(Routine::Frame frame) const { frame.promise().wait = wait; }
};

/// What the yielded value asks for. Read without raising a Lua error, since no Lua call is running here.
Routine::Wait WaitOf(lua_State* thread, int index) {
    if (lua_isnoneornil(thread, index)) return {};
    if (lua_type(thread, index) == LUA_TNUMBER) return {.seconds = lua_tonumber(thread, index)};
    if (InfoOf(thread, index) == Bound<Routine::Wait>::info)
        return **static_cast<std::shared_ptr<Routine::Wait>*>(lua_touserdata(thread, index));
    throw LuaError("a coroutine yields nothing, a number of seconds or a Wait, not a " +
                   std::string(luaL_typename(thread, index)));
}

/// Runs the thread up to its next yield; nothing once it has returned.
std::optional<Routine::Wait> Step(lua_State* thread) {
    int results = 0;
    const int status = lua_resume(thread, nullptr, 0, &results);
    if (status == LUA_OK) return std::nullopt;
    if (status != LUA_YIELD) {
        const char* message = lua_tostring(thread, -1);
        luaL_traceback(thread, thread, message ? message : "an error without text", 0);
        std::string text = lua_tostring(thread, -1);
        lua_settop(thread, 0);
        throw LuaError(text);
    }
    const Routine::Wait wait = WaitOf(thread, -results);
    lua_pop(thread, results);
    return wait;
}

/// `thread` keeps the coroutine from Lua's collector, and tells when its environment has gone.
Routine Run(LuaFunction thread, lua_State* coroutine) {
    while (!thread.IsGone()) {
        auto wait = Step(coroutine);
        if (!wait) co_return;
        co_await Await(std::move(*wait));
    }
}

}  // namespace

Routine RunCoroutine(lua_State* L, int index) {
    index = lua_absindex(L, index);
    lua_State* coroutine = lua_newthread(L);
    lua_pushvalue(L, index);
    lua_xmove(L, coroutine, 1);
    LuaFunction thread(L, -1);
    lua_pop(L, 1);
    return Run(std::move(thread), coroutine);
}

}  // namespace morvelle::lua
