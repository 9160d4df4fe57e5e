#include "scripting/lua/lua_state.h"

#include "scripting/lua/lua_class.h"

namespace morvelle::lua {
namespace {

int Traceback(lua_State* L) {
    const char* message = lua_tostring(L, 1);
    luaL_traceback(L, L, message ? message : luaL_tolstring(L, 1, nullptr), 1);
    return 1;
}

/// `load` that refuses precompiled chunks whatever mode the script asks for.
int LoadSourceOnly(lua_State* L) {
    size_t length = 0;
    const char* source = luaL_checklstring(L, 1, &length);
    const char* chunkName = luaL_optstring(L, 2, source);
    const bool hasEnvironment = !lua_isnone(L, 4);
    if (luaL_loadbufferx(L, source, length, chunkName, "t") != LUA_OK) {
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    if (hasEnvironment) {
        lua_pushvalue(L, 4);
        if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
    }
    return 1;
}

int RefuseFiles(lua_State* L) {
    return luaL_error(L, "scripts read files through the package only");
}

}  // namespace

LuaState::LuaState() : state_(luaL_newstate()) {
    if (!state_) throw LuaError("Lua has no memory");
    *static_cast<LuaState**>(lua_getextraspace(state_)) = this;
    luaL_openlibs(state_);
    Restrict();
    BindAll(state_);
}

LuaState::~LuaState() {
    token_.reset();
    lua_close(state_);
}

void LuaState::Restrict() {
    lua_pushcfunction(state_, &LoadSourceOnly);
    lua_setglobal(state_, "load");
    for (const char* name : {"loadfile", "dofile"}) {
        lua_pushcfunction(state_, &RefuseFiles);
        lua_setglobal(state_, name);
    }
    // Leave only the searcher of preloaded modules; the app's loader joins it.
    lua_getglobal(state_, "package");
    lua_pushliteral(state_, "");
    lua_setfield(state_, -2, "path");
    lua_pushliteral(state_, "");
    lua_setfield(state_, -2, "cpath");
    lua_getfield(state_, -1, "searchers");
    for (lua_Integer index = luaL_len(state_, -1); index > 1; --index) {
        lua_pushnil(state_);
        lua_rawseti(state_, -2, index);
    }
    lua_pop(state_, 1);
    // Nor may a script load a native library, or reach files and programs past the package.
    lua_pushnil(state_);
    lua_setfield(state_, -2, "loadlib");
    lua_pop(state_, 1);
    lua_pushnil(state_);
    lua_setglobal(state_, "io");
    lua_getglobal(state_, "os");
    for (const char* name : {"execute", "exit", "getenv", "remove", "rename", "tmpname", "setlocale"}) {
        lua_pushnil(state_);
        lua_setfield(state_, -2, name);
    }
    lua_pop(state_, 1);
}

void LuaState::Load(std::string_view source, const std::string& chunkName) {
    if (luaL_loadbufferx(state_, source.data(), source.size(), chunkName.c_str(), "t") != LUA_OK) {
        std::string message = lua_tostring(state_, -1);
        lua_pop(state_, 1);
        throw LuaError(message);
    }
}

void LuaState::Run(std::string_view source, const std::string& chunkName, int environment) {
    if (environment) environment = lua_absindex(state_, environment);
    Load(source, chunkName);
    if (environment) {
        lua_pushvalue(state_, environment);
        lua_setupvalue(state_, -2, 1);
    }
    Call(0);
}

void LuaState::Call(int arguments) {
    const int function = lua_gettop(state_) - arguments;
    lua_pushcfunction(state_, &Traceback);
    lua_insert(state_, function);
    const int status = lua_pcall(state_, arguments, 0, function);
    if (status != LUA_OK) {
        std::string message = lua_tostring(state_, -1) ? lua_tostring(state_, -1) : "an error without text";
        lua_pop(state_, 2);
        throw LuaError(message);
    }
    lua_pop(state_, 1);
}

}  // namespace morvelle::lua
