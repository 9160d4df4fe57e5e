#pragma once

#include <lua.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"

// What scripts see of the app's classes. Each binding file describes one class with `Bind<T>` (lua_bind.h),
// and every Lua environment gets all of them:
//
//     [[maybe_unused]] const bool kBound = Bind<UIManager>("UIManager", "Component")
//         .Method<&UIManager::ClearViews>("ClearViews")
//         .Property<&UIManager::ViewsCount>("ViewsCount");
//
// A script holds an engine object by its id alone, so going through one that was destroyed is a Lua error,
// never a dangling pointer.
namespace morvelle::lua {

struct Property {
    lua_CFunction get = nullptr;
    lua_CFunction set = nullptr;
};

struct ClassInfo {
    enum class Kind { Object, Value, Shared };

    std::string name;
    Kind kind = Kind::Object;
    const ClassInfo* base = nullptr;
    bool (*isA)(const engine::Object&) = nullptr;  ///< For objects.
    std::map<std::string, lua_CFunction, std::less<>> methods;
    std::map<std::string, Property, std::less<>> properties;
    /// Reached through the global table of the class, such as `Vector3.New(1, 2, 3)`.
    std::map<std::string, lua_CFunction, std::less<>> statics;
    std::map<std::string, lua_CFunction, std::less<>> operators;  ///< "__add" and the like.

    int Depth() const { return base ? base->Depth() + 1 : 0; }
};

/// The class of that name, made empty on first mention. Binding files fill them while the program starts.
ClassInfo& ClassNamed(std::string_view name);
/// Makes a metatable and a global table for every class, and the global helper functions.
void BindAll(lua_State* L);

/// The class of a value that the app made, or null for any other Lua value.
const ClassInfo* InfoOf(lua_State* L, int index);
/// The object at `index`; a Lua error when it is none, another kind of thing, or destroyed.
engine::Object& CheckObject(lua_State* L, int index, const ClassInfo& wanted);
void PushObject(lua_State* L, engine::Object* object);
/// The most derived bound class of the object.
const ClassInfo* ClassOf(const engine::Object& object);

/// Storage of a value or shared box, after checking its class.
void* CheckBox(lua_State* L, int index, const ClassInfo& wanted);
void* NewBox(lua_State* L, const ClassInfo& info, size_t size);

/// Calls `work` and turns a C++ error that escapes it into a Lua error, raised outside the handler so that
/// nothing is left half unwound.
template <class Work>
int Protected(lua_State* L, Work&& work) {
    std::string message;
    try {
        return work();
    } catch (const std::exception& error) {
        message = error.what();
    }
    return luaL_error(L, "%s", message.c_str());
}

}  // namespace morvelle::lua
