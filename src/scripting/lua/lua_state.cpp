#include "scripting/lua/lua_state.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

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

/// What one environment may hold: far above what the app's scripts use, and below what would take the
/// machine's memory from the game.
constexpr size_t kMostBytes = size_t{256} << 20;

/// Lua's allocation, which refuses to grow past the bound: a script that asks for more, as a string
/// repeated without end, meets a memory error that it or its caller can catch.
void* Allocate(void* held, void* block, size_t oldSize, size_t newSize) {
    size_t& used = *static_cast<size_t*>(held);
    const size_t had = block ? oldSize : 0;  // Without a block, Lua passes the kind of object instead.
    if (newSize == 0) {
        std::free(block);
        used -= had;
        return nullptr;
    }
    if (newSize > had && newSize - had > kMostBytes - used) return nullptr;
    void* moved = std::realloc(block, newSize);
    if (moved) used = used - had + newSize;
    return moved;
}

}  // namespace

LuaState::LuaState() : state_(luaL_newstate()) {
    if (!state_) throw LuaError("Lua has no memory");
    // The state's first blocks came from the same allocator as the bounded one uses.
    used_ = static_cast<size_t>(lua_gc(state_, LUA_GCCOUNT)) * 1024 + lua_gc(state_, LUA_GCCOUNTB);
    lua_setallocf(state_, &Allocate, &used_);
    *static_cast<LuaState**>(lua_getextraspace(state_)) = this;
    OpenLibraries();
    Restrict();
    BindAll(state_);
}

LuaState::~LuaState() {
    token_.reset();
    lua_close(state_);
}

void LuaState::OpenLibraries() {
    // Neither io nor debug is opened, so that no script, whether by global, by `require` or through
    // `package.loaded`, reaches files, programs or the registry of the state.
    static constexpr luaL_Reg kLibraries[] = {
        {LUA_GNAME, luaopen_base},          {LUA_LOADLIBNAME, luaopen_package},
        {LUA_COLIBNAME, luaopen_coroutine}, {LUA_TABLIBNAME, luaopen_table},
        {LUA_STRLIBNAME, luaopen_string},   {LUA_MATHLIBNAME, luaopen_math},
        {LUA_UTF8LIBNAME, luaopen_utf8},    {LUA_OSLIBNAME, luaopen_os},
    };
    for (const luaL_Reg& library : kLibraries) {
        luaL_requiref(state_, library.name, library.func, 1);
        lua_pop(state_, 1);
    }
}

namespace {

/// Keeps only the named members of the library table on top of the stack.
void KeepOnly(lua_State* L, std::initializer_list<std::string_view> kept) {
    std::vector<std::string> dropped;
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        lua_pop(L, 1);
        if (lua_type(L, -1) != LUA_TSTRING) continue;
        const std::string_view name = lua_tostring(L, -1);
        if (std::ranges::find(kept, name) == kept.end()) dropped.emplace_back(name);
    }
    for (const std::string& name : dropped) {
        lua_pushnil(L);
        lua_setfield(L, -2, name.c_str());
    }
}

}  // namespace

void LuaState::Restrict() {
    lua_pushcfunction(state_, &LoadSourceOnly);
    lua_setglobal(state_, "load");
    for (const char* name : {"loadfile", "dofile"}) {
        lua_pushcfunction(state_, &RefuseFiles);
        lua_setglobal(state_, name);
    }
    // Leave only the searcher of preloaded modules; the app's loader joins it.
    lua_getglobal(state_, LUA_LOADLIBNAME);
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
    // Nor may a script load a native library or probe for files.
    for (const char* name : {"loadlib", "searchpath"}) {
        lua_pushnil(state_);
        lua_setfield(state_, -2, name);
    }
    lua_pop(state_, 1);
    // The clock and the calendar are all that scripts need of the system.
    lua_getglobal(state_, LUA_OSLIBNAME);
    KeepOnly(state_, {"clock", "date", "difftime", "time"});
    lua_pop(state_, 1);
    // Compiled chunks never load, so nothing need be compiled.
    lua_getglobal(state_, LUA_STRLIBNAME);
    lua_pushnil(state_);
    lua_setfield(state_, -2, "dump");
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
