#include "scripting/lua_string_behaviour.h"

#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::DuviVedav {
namespace {

constexpr double GCInterval = 1;

struct ViewScriptEnvironment {
    lua::LuaState state;
    double lastGCTime = 0;  ///< Shared by all behaviours, so the tick runs once a second however many run.
};

}  // namespace

DESCRIBE(LuaStringBehaviour, FIELDS(luaScript, injections))

lua::LuaState& LuaStringBehaviour::luaEnv() {
    return Use<ViewScriptEnvironment>().state;
}

void LuaStringBehaviour::OnCreate() {
    MakeEnvironment();
    if (luaScript.empty()) return;
    try {
        Run();
    } catch (const lua::LuaError& error) {
        Log::Error("LuaException: {}", error.what());
        return;  // A script that fails here keeps no functions.
    }
    const auto awake = Function("awake");
    luaStart = Function("start");
    luaUpdate = Function("update");
    luaOnDestroy = Function("ondestroy");
    Call(awake);
}

void LuaStringBehaviour::MakeEnvironment() {
    lua_State* L = luaEnv().L();
    lua_newtable(L);
    lua_newtable(L);
    lua_pushglobaltable(L);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua::PushObject(L, this);
    lua_setfield(L, -2, "self");
    for (const Injection& injection : injections) {
        lua::PushObject(L, injection.value.Get());
        lua_setfield(L, -2, injection.name.c_str());
    }
    scriptEnv = luaL_ref(L, LUA_REGISTRYINDEX);
}

void LuaStringBehaviour::Run() {
    lua_State* L = luaEnv().L();
    lua_rawgeti(L, LUA_REGISTRYINDEX, scriptEnv);
    try {
        luaEnv().Run(luaScript, "LuaBehaviour", -1);
    } catch (...) {
        lua_pop(L, 1);
        throw;
    }
    lua_pop(L, 1);
}

std::optional<lua::LuaFunction> LuaStringBehaviour::Function(const char* name) const {
    lua_State* L = luaEnv().L();
    lua_rawgeti(L, LUA_REGISTRYINDEX, scriptEnv);
    lua_getfield(L, -1, name);
    std::optional<lua::LuaFunction> function;
    if (lua_isfunction(L, -1)) function.emplace(L, -1);
    lua_pop(L, 2);
    return function;
}

void LuaStringBehaviour::Call(const std::optional<lua::LuaFunction>& function) {
    if (!function) return;
    try {
        (*function)();
    } catch (const lua::LuaError& error) {
        Log::Error("LuaException: {}", error.what());
    }
}

void LuaStringBehaviour::OnStart() {
    Call(luaStart);
}

void LuaStringBehaviour::OnUpdate() {
    Call(luaUpdate);
    TickCleanUp();
}

void LuaStringBehaviour::TickCleanUp() {
    auto& environment = Use<ViewScriptEnvironment>();
    if (Time().now - environment.lastGCTime <= GCInterval) return;
    environment.state.CollectGarbage();
    environment.lastGCTime = Time().now;
}

void LuaStringBehaviour::OnDestroy() {
    Call(luaOnDestroy);
    luaStart.reset();
    luaUpdate.reset();
    luaOnDestroy.reset();
    luaL_unref(luaEnv().L(), LUA_REGISTRYINDEX, scriptEnv);
    scriptEnv = LUA_NOREF;
    injections.clear();
}

}  // namespace morvelle::DuviVedav
