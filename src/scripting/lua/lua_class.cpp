/*
 * Gives scripts their view of the app's classes: a registry of class descriptions is turned, for
 * each Lua state, into one metatable per class, plus a global table for a class that has statics.
 * Values then travel as userdata carrying their class's metatable; member access searches the
 * description and its bases, and the check functions inspect that description before handing out
 * what the userdata holds. A class has to be registered before BindAll runs on a state, since
 * pushing a value finds its metatable by class name. Metatables and closures hold raw pointers
 * into the registry, so descriptions must outlive the states.
 */
#include "scripting/lua/lua_class.h"

#include <algorithm>
#include <memory>

namespace morvelle::lua {
namespace {

constexpr const char* kInfoKey = "__info";

// Built on first call, so classes can be registered during static initialisation whatever order
// the files start in. Holding pointers keeps each ClassInfo at one address while the vector grows.
std::vector<std::unique_ptr<ClassInfo>>& Classes() {
    static std::vector<std::unique_ptr<ClassInfo>> classes;
    return classes;
}

struct ObjectBox {
    engine::ObjectId id;
};

// Works only in functions installed through SetClosure, which stores the class as upvalue 1.
const ClassInfo& Info(lua_State* L) {
    return *static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
}

/// Looks a key up in the class and its bases: a method, else a property's value.
int Index(lua_State* L) {
    const std::string_view key = luaL_checkstring(L, 2);
    for (const ClassInfo* info = &Info(L); info; info = info->base) {
        // Each level tries methods before properties, and a derived class comes before its base,
        // so a derived property hides a base method of the same name.
        if (const auto method = info->methods.find(key); method != info->methods.end()) {
            lua_pushcfunction(L, method->second);
            return 1;
        }
        if (const auto property = info->properties.find(key); property != info->properties.end()) {
            // The first match ends the search: a property without a getter raises here even if a
            // base has a readable one of that name.
            if (!property->second.get)
                return luaL_error(L, "%s.%s cannot be read", info->name.c_str(), key.data());
            lua_settop(L, 1);
            return property->second.get(L);
        }
    }
    return luaL_error(L, "%s has no member %s", Info(L).name.c_str(), key.data());
}

int NewIndex(lua_State* L) {
    const std::string_view key = luaL_checkstring(L, 2);
    for (const ClassInfo* info = &Info(L); info; info = info->base) {
        const auto property = info->properties.find(key);
        if (property == info->properties.end()) continue;
        if (!property->second.set)
            return luaL_error(L, "%s.%s cannot be written", info->name.c_str(), key.data());
        // The stack goes from object, key, value to object, value, so the setter finds the new
        // value at index 2.
        lua_remove(L, 2);
        return property->second.set(L);
    }
    return luaL_error(L, "%s has no property %s", Info(L).name.c_str(), key.data());
}

int ObjectsEqual(lua_State* L) {
    const auto* a = static_cast<ObjectBox*>(lua_touserdata(L, 1));
    const auto* b = static_cast<ObjectBox*>(lua_touserdata(L, 2));
    // PushObject makes a new userdata each time, so the same object pushed twice is equal only
    // through this id comparison. Kinds are tested first because only an Object's userdata holds
    // an ObjectBox.
    lua_pushboolean(L, a && b && InfoOf(L, 1)->kind == ClassInfo::Kind::Object &&
                           InfoOf(L, 2)->kind == ClassInfo::Kind::Object && a->id == b->id);
    return 1;
}

int ObjectText(lua_State* L) {
    const auto* box = static_cast<ObjectBox*>(lua_touserdata(L, 1));
    const bool gone = !engine::Object::Find(box->id);
    lua_pushfstring(L, "%s%s", Info(L).name.c_str(), gone ? " (destroyed)" : "");
    return 1;
}

int ReleaseShared(lua_State* L) {
    // Ends the shared_ptr in place and drops its share; Lua frees the block itself.
    static_cast<std::shared_ptr<void>*>(lua_touserdata(L, 1))->~shared_ptr();
    return 0;
}

void SetClosure(lua_State* L, const ClassInfo& info, lua_CFunction function, const char* field) {
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(&info));
    lua_pushcclosure(L, function, 1);
    lua_setfield(L, -2, field);
}

void MakeMetatable(lua_State* L, const ClassInfo& info) {
    luaL_newmetatable(L, info.name.c_str());
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(&info));
    lua_setfield(L, -2, kInfoKey);
    SetClosure(L, info, &Index, "__index");
    SetClosure(L, info, &NewIndex, "__newindex");
    // Scripts see a word in place of the metatable, so that they cannot call its finaliser on a value twice
    // nor change what every value of the class does.
    lua_pushliteral(L, "the app's");
    lua_setfield(L, -2, "__metatable");
    if (info.kind == ClassInfo::Kind::Object) {
        SetClosure(L, info, &ObjectsEqual, "__eq");
        SetClosure(L, info, &ObjectText, "__tostring");
    }
    // Lua marks a value for finalisation when its metatable is set, so __gc has to be in place
    // before any box is made.
    if (info.kind == ClassInfo::Kind::Shared) SetClosure(L, info, &ReleaseShared, "__gc");
    for (const ClassInfo* own = &info; own; own = own->base) {
        for (const auto& [name, function] : own->operators) {
            // Only missing fields are filled, walking from the class to its bases, so a derived
            // "__add" beats a base's and the handlers set above beat both. With the nil and the
            // function pushed, the metatable sits at -3.
            if (lua_getfield(L, -1, name.c_str()) == LUA_TNIL) {
                lua_pushcfunction(L, function);
                lua_setfield(L, -3, name.c_str());
            }
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
}

void MakeGlobalTable(lua_State* L, const ClassInfo& info) {
    if (info.statics.empty()) return;
    lua_newtable(L);
    for (const auto& [name, function] : info.statics) {
        lua_pushcfunction(L, function);
        lua_setfield(L, -2, name.c_str());
    }
    lua_setglobal(L, info.name.c_str());
}

}  // namespace

ClassInfo& ClassNamed(std::string_view name) {
    auto& classes = Classes();
    const auto known = std::ranges::find(classes, name, [](const auto& info) { return info->name; });
    if (known != classes.end()) return **known;
    return *classes.emplace_back(std::make_unique<ClassInfo>(ClassInfo{.name = std::string(name)}));
}

void BindAll(lua_State* L) {
    for (const auto& info : Classes()) {
        MakeMetatable(L, *info);
        MakeGlobalTable(L, *info);
    }
}

const ClassInfo* InfoOf(lua_State* L, int index) {
    // Without a metatable Lua pushes nothing, so leaving here keeps the stack balanced. A
    // metatable lacking the key yields null below.
    if (!lua_isuserdata(L, index) || !lua_getmetatable(L, index)) return nullptr;
    lua_getfield(L, -1, kInfoKey);
    const auto* info = static_cast<const ClassInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    return info;
}

namespace {

bool IsWithin(const ClassInfo* info, const ClassInfo& wanted) {
    for (; info; info = info->base) {
        if (info == &wanted) return true;
    }
    return false;
}

}  // namespace

engine::Object& CheckObject(lua_State* L, int index, const ClassInfo& wanted) {
    const ClassInfo* info = InfoOf(L, index);
    if (!info || info->kind != ClassInfo::Kind::Object) luaL_typeerror(L, index, wanted.name.c_str());
    engine::Object* object = engine::Object::Find(static_cast<ObjectBox*>(lua_touserdata(L, index))->id);
    if (!object) luaL_error(L, "attempt to use a destroyed %s", info->name.c_str());
    // The live object is tested, not the class it was pushed as. The Lua errors above do not
    // return, so the pointer is valid here.
    if (!wanted.isA(*object)) luaL_typeerror(L, index, wanted.name.c_str());
    return *object;
}

const ClassInfo* ClassOf(const engine::Object& object) {
    const ClassInfo* best = nullptr;
    for (const auto& info : Classes()) {
        if (info->kind != ClassInfo::Kind::Object || !info->isA || !info->isA(object)) continue;
        // Of matching classes at depths 0, 1 and 2, the one at 2 wins; on equal depth the first
        // registered stays.
        if (!best || info->Depth() > best->Depth()) best = info.get();
    }
    return best;
}

void PushObject(lua_State* L, engine::Object* object) {
    const ClassInfo* info = object ? ClassOf(*object) : nullptr;
    if (!info) return lua_pushnil(L);
    new (lua_newuserdatauv(L, sizeof(ObjectBox), 0)) ObjectBox{object->Id()};
    luaL_setmetatable(L, info->name.c_str());
}

void* CheckBox(lua_State* L, int index, const ClassInfo& wanted) {
    if (!IsWithin(InfoOf(L, index), wanted)) luaL_typeerror(L, index, wanted.name.c_str());
    return lua_touserdata(L, index);
}

void* NewBox(lua_State* L, const ClassInfo& info, size_t size) {
    // A Shared box has its finaliser from the moment it is returned, so the caller must construct
    // the shared_ptr before doing anything that can raise a Lua error.
    void* box = lua_newuserdatauv(L, size, 0);
    luaL_setmetatable(L, info.name.c_str());
    return box;
}

}  // namespace morvelle::lua
