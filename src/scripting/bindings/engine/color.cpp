/*
 * Lets scripts make colours, reach their four components and compare them by value.
 */
#include "engine/core/math.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Color;

/// Components from 0 to 1; alpha is 1 when left out.
int New(lua_State* L) {
    // The first three numbers are required and none is clamped here.
    Value<Color>::Push(L, {float(luaL_checknumber(L, 1)), float(luaL_checknumber(L, 2)),
                           float(luaL_checknumber(L, 3)), float(luaL_optnumber(L, 4, 1))});
    return 1;
}
// Compares by value, so `Color.New(1, 0, 0) == Color.New(1, 0, 0, 1)` holds in Lua although they
// are two objects.
bool Equal(Color a, Color b) {
    return a == b;
}

[[maybe_unused]] const bool kBound = Bind<Color>("Color")
                                         .RawStatic("New", &New)
                                         .Property<&Color::r>("r")
                                         .Property<&Color::g>("g")
                                         .Property<&Color::b>("b")
                                         .Property<&Color::a>("a")
                                         .Operator<&Equal>("__eq");

}  // namespace
}  // namespace morvelle::lua
