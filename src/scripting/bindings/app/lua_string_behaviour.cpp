/*
 * Lets scripts read and replace a behaviour's injections as a plain Lua table. The list is copied
 * both ways, so changing a table read earlier has no effect until it is assigned back.
 */
#include "scripting/lua_string_behaviour.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using DuviVedav::Injection;
using DuviVedav::LuaStringBehaviour;

/// Injections as a list of {name = ..., value = node}.
int ReadInjections(lua_State* L) {
    const auto& injections = Self<LuaStringBehaviour>(L).injections;
    lua_createtable(L, static_cast<int>(injections.size()), 0);
    for (size_t i = 0; i < injections.size(); ++i) {
        lua_createtable(L, 0, 2);
        Value<std::string>::Push(L, injections[i].name);
        lua_setfield(L, -2, "name");
        PushObject(L, injections[i].value.Get());
        lua_setfield(L, -2, "value");
        // Lua lists start at 1, so injection 0 goes to index 1. The call also pops the entry,
        // leaving the list on top to be returned.
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    return 1;
}

int WriteInjections(lua_State* L) {
    LuaStringBehaviour& behaviour = Self<LuaStringBehaviour>(L);
    luaL_checktype(L, 2, LUA_TTABLE);
    // Filled on the side, so the behaviour keeps its old list until all the entries have been
    // read.
    std::vector<Injection> injections;
    for (lua_Integer i = 1, count = luaL_len(L, 2); i <= count; ++i) {
        lua_geti(L, 2, i);
        lua_getfield(L, -1, "name");
        // The name now lies on top of the entry, which has moved to -2. After this line the entry,
        // name and value are at -3, -2 and -1, and all three are popped together.
        lua_getfield(L, -2, "value");
        injections.push_back({Value<std::string>::Get(L, -2), Value<Node*>::Get(L, -1)});
        lua_pop(L, 3);
    }
    behaviour.injections = std::move(injections);
    return 0;
}

[[maybe_unused]] const bool kBound = [] {
    ClassInfo& info = ClassNamed("LuaStringBehaviour");
    Bind<LuaStringBehaviour>("LuaStringBehaviour", "Component")
        .Property<&LuaStringBehaviour::luaScript>("luaScript");
    // Added by hand because the list needs its own conversion to and from a table, unlike
    // `luaScript`.
    info.properties["injections"] = {&ReadInjections, &WriteInjections};
    return true;
}();

}  // namespace
}  // namespace morvelle::lua
