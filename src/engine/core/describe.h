#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"

// What a component's source file includes to list its fields and actions, and so to register the class:
//
//     DESCRIBE(UI_Home, FIELDS(rootMain, txtCoinsCount, spriteCheckedIn), ACTIONS(Navigate, GoToCharge))
//
// Fields are what a template can set and what a copy of the node takes along. An action takes nothing, the
// component that raised the event (`Button& sender`), or one value that the template spells out.
namespace engine {

template <>
struct ValueTraits<Vec2> : PlainValue<ValueType::Kind::Vec2> {};
template <>
struct ValueTraits<Vec3> : PlainValue<ValueType::Kind::Vec3> {};
template <>
struct ValueTraits<Vec4> : PlainValue<ValueType::Kind::Vec4> {};
template <>
struct ValueTraits<Color> : PlainValue<ValueType::Kind::Color> {};

/// An enumeration names its values with `ENUM_NAMES`, next to its `DESCRIBE`.
template <class T>
requires std::is_enum_v<T>
struct ValueTraits<T> {
    static_assert(sizeof(T) == sizeof(int));
    static constexpr auto kNames = EnumNames(T{});
    static constexpr ValueType Describe() { return {.kind = ValueType::Kind::Enum, .names = kNames}; }
};

/// An asset is a class with `static std::shared_ptr<T> Load(AssetSource&, std::string_view path)`.
template <class T>
requires requires(AssetSource& source) {
    T::Load(source, std::string_view());
}
struct ValueTraits<std::shared_ptr<T>> {
    static constexpr ValueType Describe() {
        return {.kind = ValueType::Kind::Asset,
                .load = [](void* asset, AssetSource& source, std::string_view path) {
                    *static_cast<std::shared_ptr<T>*>(asset) = T::Load(source, path);
                }};
    }
};

template <class T>
struct ValueTraits<Handle<T>> {
    static Object* Pick(Node& node) {
        if constexpr (std::derived_from<T, Node>) {
            return dynamic_cast<T*>(&node);
        } else {
            return node.Get<T>();
        }
    }
    static constexpr ValueType Describe() {
        return {.kind = ValueType::Kind::Reference,
                .pick = &Pick,
                .target = [](const void* handle) -> Object* {
                    return static_cast<const Handle<T>*>(handle)->Get();
                },
                .point = [](void* handle,
                            Object* target) { *static_cast<Handle<T>*>(handle) = static_cast<T*>(target); }};
    }
};

template <class... Args>
struct ValueTraits<Event<Args...>> {
    static constexpr ValueType Describe() {
        // Listeners belong to one instance; only what the template wired is copied.
        return {.kind = ValueType::Kind::Event, .assign = [](void* to, const void* from) {
                    static_cast<EventBase*>(to)->wired = static_cast<const EventBase*>(from)->wired;
                }};
    }
};

template <class Self, class Owner>
Action MakeAction(std::string_view name, void (Owner::*method)()) {
    return {name, [method](const Action::ArgumentReader&) -> Action::Call {
                return [method](Object& target, Component*) { (static_cast<Self&>(target).*method)(); };
            }};
}

template <class Self, class Owner, class Parameter>
Action MakeAction(std::string_view name, void (Owner::*method)(Parameter)) {
    using Value = std::remove_cvref_t<Parameter>;
    return {name, [method]([[maybe_unused]] const Action::ArgumentReader& read) -> Action::Call {
                if constexpr (std::derived_from<Value, Component>) {
                    return [method](Object& target, Component* sender) {
                        (static_cast<Self&>(target).*method)(*Handle<Value>(dynamic_cast<Value*>(sender)));
                    };
                } else {
                    Value value{};
                    read(kValueType<Value>, &value);
                    return [method, value](Object& target, Component*) {
                        (static_cast<Self&>(target).*method)(value);
                    };
                }
            }};
}

bool RegisterComponentType(const ComponentType& type);

struct ComponentMembers {
    FieldTable fields;
    std::vector<Action> actions;
};
ComponentType DeriveComponentType(const ComponentType& base, ComponentType own, ComponentMembers members);

template <class T>
constexpr auto ComponentFactory() -> std::unique_ptr<Component> (*)() {
    if constexpr (std::is_default_constructible_v<T>) {
        return []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    return nullptr;
}

}  // namespace engine

// A hook that no class below Component declares is still Component's own, empty one. Written out here, inside
// the class's `Type()`, because only there may private overrides be named.
#define ENGINE_OWN_HOOK(hook, bit) \
    (std::is_same_v<decltype(&Self::hook), void (::engine::Component::*)()> ? 0 : ::engine::bit)
#define ENGINE_FRAME_HOOKS                                                       \
    static_cast<std::uint8_t>(ENGINE_OWN_HOOK(OnFixedUpdate, kFixedUpdateHook) | \
                              ENGINE_OWN_HOOK(OnUpdate, kUpdateHook) |           \
                              ENGINE_OWN_HOOK(OnLateUpdate, kLateUpdateHook))
#define ENGINE_ACTION(method) ::engine::MakeAction<Self>(#method, &Self::method),
#define FIELDS(...) .fields = {ENGINE_EACH(ENGINE_FIELD, __VA_ARGS__)}
#define ACTIONS(...) .actions = {ENGINE_EACH(ENGINE_ACTION, __VA_ARGS__)}

#define DESCRIBE(Class, ...)                                                                            \
    const ::engine::ComponentType& Class::Type() {                                                      \
        using Self = Class;                                                                             \
        using Root [[maybe_unused]] = ::engine::Object;                                                 \
        static const ::engine::ComponentType type = ::engine::DeriveComponentType(                      \
            Base::Type(), {#Class, ::engine::ComponentFactory<Self>(), kNeedsRect, ENGINE_FRAME_HOOKS}, \
            {__VA_ARGS__});                                                                             \
        return type;                                                                                    \
    }                                                                                                   \
    [[maybe_unused]] static const bool kRegistered##Class = ::engine::RegisterComponentType(Class::Type());

/// ENUM_NAMES(Axis, "horizontal", "vertical"): the template's words for the values 0, 1, ...
#define ENUM_NAMES(Enum, ...)                                  \
    [[maybe_unused]] static constexpr auto EnumNames(Enum) {   \
        return std::to_array<std::string_view>({__VA_ARGS__}); \
    }
