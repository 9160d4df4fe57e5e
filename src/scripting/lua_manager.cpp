#include "scripting/lua_manager.h"

#include "engine/assets/asset_source.h"
#include "engine/core/describe.h"
#include "scripting/lua/lua_class.h"

namespace morvelle::DuviVedav {
namespace {

struct MainEnvironment {
    lua::LuaState state;
};

/// Finds module `a.b` as the file "lua/a.b.lua" of the package; dots stay dots.
int LoadModule(lua_State* L) {
    std::string name = luaL_checkstring(L, 1);
    if (!name.ends_with(".lua")) name += ".lua";
    const auto source = StaysInside(name) ? Resources().Read("lua/" + name) : std::nullopt;
    if (!source) {
        lua_pushfstring(L, "\n\tno file 'lua/%s' in the package", name.c_str());
        return 1;
    }
    if (luaL_loadbufferx(L, source->data(), source->size(), name.c_str(), "t") != LUA_OK)
        return luaL_error(L, "error loading module '%s':\n\t%s", name.c_str(), lua_tostring(L, -1));
    lua_pushstring(L, name.c_str());
    return 2;
}

void InstallLoader(lua_State* L) {
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "searchers");
    lua_pushcfunction(L, &LoadModule);
    lua_rawseti(L, -2, luaL_len(L, -2) + 1);
    lua_pop(L, 2);
}

}  // namespace

DESCRIBE(LuaManager)

lua::LuaState& LuaManager::luaEnv() {
    return Use<MainEnvironment>().state;
}

void LuaManager::InitStart() {
    InstallLoader(luaEnv().L());
    Run("require 'main'");
}

void LuaManager::Run(std::string_view source, const std::string& chunkName) {
    try {
        luaEnv().Run(source, chunkName);
    } catch (const lua::LuaError& error) {
        Log::Error("LuaException: {}", error.what());
        throw;
    }
}

void LuaManager::SetGlobal(const char* name, Object* object) {
    lua_State* L = luaEnv().L();
    lua::PushObject(L, object);
    lua_setglobal(L, name);
}

Bytes LuaManager::T(const std::string& filePath) {
    return Resources().Require(filePath);
}

}  // namespace morvelle::DuviVedav
