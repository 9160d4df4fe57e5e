/*
 * Turns C++ functions and members into plain `lua_CFunction`s at compile time. `Bind<T>` stores
 * their addresses in the `ClassInfo` of `T` and points `Bound<T>` at it. When Lua calls one,
 * `Call` enters `Signature::Invoke` under `Protected`; `Self` and `GetArg` read the arguments from
 * the stack, and `PushResult` pushes what the function returns. `Value` does the conversion for
 * each type in both directions, and needs a class to be bound before its objects cross.
 */
#pragma once

#include <any>
#include <concepts>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/callback.h"
#include "scripting/lua/lua_class.h"
#include "scripting/lua/lua_function.h"

// Conversions between Lua and C++ values, and `Bind`, which a binding file uses to describe its class.
namespace morvelle::lua {

template <class T>
struct Bound {
    // Null until a `Bind<T>` is constructed. The null is set at compile time, so it cannot
    // overwrite a binding made while other files initialize.
    static inline ClassInfo* info = nullptr;
    static const ClassInfo& Info(lua_State* L) {
        // `luaL_error` does not return, so the dereference below is reached with a class in place.
        if (!info) luaL_error(L, "a class that scripts cannot see");
        return *info;
    }
};

// Left undefined, so that a type without a conversion fails to compile.
template <class T>
struct Value;

// Takes any Lua value by Lua's own rule: nil, false and a missing argument are false, and 0 is
// true.
template <>
struct Value<bool> {
    static bool Get(lua_State* L, int index) { return lua_toboolean(L, index); }
    static void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
};

// Accepts 3, 3.0 and "3" and raises an error for 2.5. The number is cast without a range check,
// and an enum is not compared with its enumerators.
template <class T>
requires std::integral<T> || std::is_enum_v<T>
struct Value<T> {
    static T Get(lua_State* L, int index) { return static_cast<T>(luaL_checkinteger(L, index)); }
    static void Push(lua_State* L, T value) { lua_pushinteger(L, static_cast<lua_Integer>(value)); }
};

template <std::floating_point T>
struct Value<T> {
    static T Get(lua_State* L, int index) { return static_cast<T>(luaL_checknumber(L, index)); }
    static void Push(lua_State* L, T value) { lua_pushnumber(L, value); }
};

// The length travels with the text both ways, so zero bytes inside it survive. Numbers are
// accepted too, as Lua turns them into strings.
template <>
struct Value<std::string> {
    static std::string Get(lua_State* L, int index) {
        size_t length = 0;
        const char* text = luaL_checklstring(L, index, &length);
        return {text, length};
    }
    static void Push(lua_State* L, const std::string& value) {
        lua_pushlstring(L, value.data(), value.size());
    }
};

/// An engine object, or nil for none.
template <std::derived_from<engine::Object> T>
struct Value<T*> {
    // Nil and a missing argument give null, so a function that takes a pointer must expect it.
    static T* Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return nullptr;
        return static_cast<T*>(dynamic_cast<T*>(&CheckObject(L, index, Bound<T>::Info(L))));
    }
    static void Push(lua_State* L, engine::Object* value) { PushObject(L, value); }
};

template <class T>
struct Value<engine::Handle<T>> {
    static engine::Handle<T> Get(lua_State* L, int index) { return Value<T*>::Get(L, index); }
    static void Push(lua_State* L, const engine::Handle<T>& value) { PushObject(L, value.Get()); }
};

/// A vector, colour or quaternion, copied into Lua.
template <class T>
requires std::is_class_v<T> && std::is_trivially_copyable_v<T> &&
    (!std::derived_from<T, engine::Object>)struct Value<T> {
    // Returns a copy, so the callee cannot change the script's value; `Self` gives a reference
    // into the box for that.
    static T Get(lua_State* L, int index) { return *static_cast<T*>(CheckBox(L, index, Bound<T>::Info(L))); }
    // Built in memory that Lua owns. Being trivially copyable, the value needs no destructor when
    // Lua frees it.
    static void Push(lua_State* L, const T& value) { new (NewBox(L, Bound<T>::Info(L), sizeof(T))) T(value); }
};

/// An asset that Lua shares with the app.
template <class T>
struct Value<std::shared_ptr<T>> {
    static_assert(!std::is_trivially_copyable_v<T>, "Lua holds a copy of a plain value: pass it by value");
    static std::shared_ptr<T> Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return nullptr;
        // The cast from void adjusts no address, so where a class is read as its base, that base
        // must lie at the start of the object.
        return std::static_pointer_cast<T>(
            *static_cast<std::shared_ptr<void>*>(CheckBox(L, index, Bound<T>::Info(L))));
    }
    static void Push(lua_State* L, const std::shared_ptr<T>& value) {
        // A box made here thus holds an object, which `Self` counts on when it dereferences.
        if (!value) return lua_pushnil(L);
        // Each box holds a `shared_ptr<void>`, whatever `T` is; it keeps the original deleter, so
        // the last owner, in Lua or C++, destroys the object correctly.
        new (NewBox(L, Bound<T>::Info(L), sizeof(std::shared_ptr<void>))) std::shared_ptr<void>(value);
    }
};

// Lua counts from 1 and C++ from 0: {10, 20} puts 10 at index 0 and 20 at index 1. Nil reads as an
// empty list.
template <class T>
struct Value<std::vector<T>> {
    static std::vector<T> Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return {};
        luaL_checktype(L, index, LUA_TTABLE);
        std::vector<T> list;
        for (lua_Integer i = 1, length = luaL_len(L, index); i <= length; ++i) {
            lua_geti(L, index, i);
            list.push_back(Value<T>::Get(L, -1));
            // Restores the stack for each element, so that it does not grow with the list and a
            // negative `index`, which nested lists pass, still names the table.
            lua_pop(L, 1);
        }
        return list;
    }
    static void Push(lua_State* L, const std::vector<T>& list) {
        lua_createtable(L, static_cast<int>(list.size()), 0);
        for (size_t i = 0; i < list.size(); ++i) {
            Value<T>::Push(L, list[i]);
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
    }
};

// Defined here because it needs `Value`. The function goes on the stack first and then the
// arguments from left to right, the order in which Lua expects them.
template <class... Args>
void LuaFunction::operator()(const Args&... args) const {
    if (!Push()) return;
    (Value<std::remove_cvref_t<Args>>::Push(ref_->L, args), ...);
    StateOf(ref_->L).Call(sizeof...(Args));
}

/// A Lua function as a callback, or an empty one for nil. Its error is logged like any callback's.
template <class... Args>
struct Value<engine::Callback<Args...>> {
    static engine::Callback<Args...> Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return {};
        // Checked when the callback is handed over, so the script that passed a wrong value gets
        // the error, rather than whoever fires the callback later.
        luaL_checktype(L, index, LUA_TFUNCTION);
        return engine::Callback<Args...>::Unowned(
            [function = LuaFunction(L, index)](Args... args) { function(args...); });
    }
};

// Calling C++ from Lua

template <class Arg>
decltype(auto) GetArg(lua_State* L, int index) {
    using Plain = std::remove_cvref_t<Arg>;
    // The parameter's form decides: `RectTransform&` needs an engine object, `const Texture&`
    // needs an asset, and the rest, such as `Vec3` or `const Ray&`, is read as a copy.
    if constexpr (std::is_reference_v<Arg> && std::derived_from<Plain, engine::Object>) {
        return *dynamic_cast<Plain*>(&CheckObject(L, index, Bound<Plain>::Info(L)));
    } else if constexpr (std::is_reference_v<Arg> && !std::is_trivially_copyable_v<Plain>) {
        // An asset, which the box on the stack keeps alive during the call.
        const auto shared = Value<std::shared_ptr<Plain>>::Get(L, index);
        // Nil reads as a null pointer, which a reference cannot express.
        if (!shared) luaL_argerror(L, index, "needs a value");
        return *shared;
    } else {
        return Value<Plain>::Get(L, index);
    }
}

/// `self` of a method: an engine object, a value or an asset.
template <class C>
C& Self(lua_State* L) {
    if constexpr (std::derived_from<C, engine::Object>) {
        return *dynamic_cast<C*>(&CheckObject(L, 1, Bound<C>::Info(L)));
    } else if constexpr (std::is_trivially_copyable_v<C>) {
        // A reference into Lua's box, so that `WriteMember` changes the script's own value.
        return *static_cast<C*>(CheckBox(L, 1, Bound<C>::Info(L)));
    } else {
        auto& shared = *static_cast<std::shared_ptr<void>*>(CheckBox(L, 1, Bound<C>::Info(L)));
        return *static_cast<C*>(shared.get());
    }
}

// Returns the number of results left on the stack, as Lua requires. A returned reference to an
// engine object is pushed as that object; other results go through `Value`.
template <class Result, class Call>
int PushResult(lua_State* L, Call&& call) {
    if constexpr (std::is_void_v<Result>) {
        call();
        return 0;
    } else if constexpr (std::is_reference_v<Result> &&
                         std::derived_from<std::remove_cvref_t<Result>, engine::Object>) {
        PushObject(L, &call());
        return 1;
    } else {
        Value<std::remove_cvref_t<Result>>::Push(L, call());
        return 1;
    }
}

// Takes a function pointer's type apart to learn its parameters; other kinds of `F` do not
// compile.
template <class F>
struct Signature;

template <class R, class... A>
struct Signature<R (*)(A...)> {
    template <auto F, size_t... I>
    static int Invoke(lua_State* L, std::index_sequence<I...>) {
        // Parameter 0 is read from Lua index 1. C++ may convert the arguments in any order, which
        // is harmless as each is read by its own index.
        return PushResult<R>(L, [&]() -> decltype(auto) { return F(GetArg<A>(L, 1 + int(I))...); });
    }
    static constexpr size_t kArity = sizeof...(A);
};

template <class R, class C, class... A>
struct Signature<R (C::*)(A...)> {
    template <auto F, size_t... I>
    static int Invoke(lua_State* L, std::index_sequence<I...>) {
        C& self = Self<C>(L);
        // Index 1 holds `self`, so the first parameter is read from index 2.
        return PushResult<R>(L, [&]() -> decltype(auto) { return (self.*F)(GetArg<A>(L, 2 + int(I))...); });
    }
    static constexpr size_t kArity = sizeof...(A);
};

template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const> : Signature<R (C::*)(A...)> {
    template <auto F, size_t... I>
    static int Invoke(lua_State* L, std::index_sequence<I...>) {
        const C& self = Self<C>(L);
        return PushResult<R>(L, [&]() -> decltype(auto) { return (self.*F)(GetArg<A>(L, 2 + int(I))...); });
    }
};

// `F` is a template argument, so each bound function gets its own plain `lua_CFunction` that needs
// no stored state.
template <auto F>
int Call(lua_State* L) {
    using S = Signature<decltype(F)>;
    return Protected(L, [L] { return S::template Invoke<F>(L, std::make_index_sequence<S::kArity>()); });
}

/// Describes what scripts see of `T`. The class is named as scripts name it.
template <class T>
class Bind {
public:
    explicit Bind(std::string_view name, std::string_view base = {}) : info_(&ClassNamed(name)) {
        Bound<T>::info = info_;
        if (!base.empty()) info_->base = &ClassNamed(base);
        if constexpr (std::derived_from<T, engine::Object>) {
            info_->kind = ClassInfo::Kind::Object;
            // The test accepts classes derived from `T` as well.
            info_->isA = [](const engine::Object& object) {
                return dynamic_cast<const T*>(&object) != nullptr;
            };
        } else {
            // Must agree with `Value`, which boxes a trivially copyable `T` itself and other
            // classes as a shared pointer.
            info_->kind = std::is_trivially_copyable_v<T> ? ClassInfo::Kind::Value : ClassInfo::Kind::Shared;
        }
    }

    /// A member function of `T`, or a free function whose first parameter is the `T`.
    template <auto F>
    Bind& Method(std::string_view name) {
        info_->methods[std::string(name)] = &Call<F>;
        return *this;
    }
    Bind& Raw(std::string_view name, lua_CFunction function) {
        info_->methods[std::string(name)] = function;
        return *this;
    }
    /// A data member, or a getter and perhaps a setter in the form of methods.
    template <auto Get, auto Set = nullptr>
    Bind& Property(std::string_view name) {
        // Qualified because `Property` alone names the member template here.
        lua::Property& property = info_->properties[std::string(name)];
        // A data member is both readable and writable; with a getter, `set` is filled in just when
        // a setter is given.
        if constexpr (std::is_member_object_pointer_v<decltype(Get)>) {
            property.get = &ReadMember<Get>;
            property.set = &WriteMember<Get>;
        } else {
            property.get = &Call<Get>;
            if constexpr (!std::is_null_pointer_v<decltype(Set)>) property.set = &Call<Set>;
        }
        return *this;
    }
    Bind& RawProperty(std::string_view name, lua_CFunction get, lua_CFunction set) {
        info_->properties[std::string(name)] = {get, set};
        return *this;
    }
    /// A function of the class's global table.
    template <auto F>
    Bind& Static(std::string_view name) {
        info_->statics[std::string(name)] = &Call<F>;
        return *this;
    }
    Bind& RawStatic(std::string_view name, lua_CFunction function) {
        info_->statics[std::string(name)] = function;
        return *this;
    }
    // The name is a metamethod such as "__add", and `F` takes the operands from index 1 on. Lua
    // passes a second, dummy operand to "__unm", which is ignored since `Call` reads as many
    // arguments as `F` has parameters.
    template <auto F>
    Bind& Operator(std::string_view name) {
        info_->operators[std::string(name)] = &Call<F>;
        return *this;
    }

    // Lets a whole chain initialize a namespace-scope bool, which is how a binding file gets its
    // chain run at program start.
    operator bool() const { return true; }

private:
    template <auto Member>
    static int ReadMember(lua_State* L) {
        return Protected(L, [L] {
            const auto& value = Self<T>(L).*Member;
            Value<std::remove_cvref_t<decltype(value)>>::Push(L, value);
            return 1;
        });
    }
    template <auto Member>
    static int WriteMember(lua_State* L) {
        return Protected(L, [L] {
            auto& value = Self<T>(L).*Member;
            // The new value is at index 2, after `self`. It is converted before the assignment, so
            // a wrong type leaves the member as it was.
            value = Value<std::remove_cvref_t<decltype(value)>>::Get(L, 2);
            return 0;
        });
    }

    // Copies of a `Bind` share this pointer and so fill in the same class.
    ClassInfo* info_;
};

}  // namespace morvelle::lua
