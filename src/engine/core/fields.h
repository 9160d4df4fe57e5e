#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"

// Field tables: a class lists its fields once, and template loading, subtree copies, JSON mapping and
// auto-wiring all walk that list. This header serves plain records; describe.h adds what components need.
//
//     struct Reward {
//         int itemId = 0;
//         int num = 0;
//         RECORD(Reward, itemId, num)
//     };
namespace engine {

class AssetSource;
class Node;
class Object;
struct Field;

using FieldTable = std::vector<Field>;

/// The text of one JSON value that a record carries without looking inside. Empty when absent.
struct JsonText {
    std::string text;
};

/// What a walker must know to read or write a value that it sees only as `void*`.
struct ValueType {
    enum class Kind {
        Bool,
        Int,
        Long,
        Float,
        Text,
        DateTime,
        Json,  // what JSON can hold directly
        Optional,
        List,
        Record,  // made of other values
        Vec2,
        Vec3,
        Vec4,
        Color,
        Enum,
        Asset,
        Reference,
        Event,
    };

    Kind kind;
    void (*assign)(void* to, const void* from) = nullptr;

    // Optional and List. An optional is a list of at most one element.
    const ValueType* element = nullptr;
    size_t (*size)(const void* list) = nullptr;
    void* (*at)(void* list, size_t index) = nullptr;
    void* (*append)(void* list) = nullptr;
    void (*clear)(void* list) = nullptr;

    // Record
    const FieldTable& (*fields)() = nullptr;

    // Enum: the names in the order of their values.
    std::span<const std::string_view> names;

    // Asset
    void (*load)(void* asset, AssetSource& source, std::string_view path) = nullptr;

    // Reference. `pick` finds what the reference can point at on a node: the node or one of its components.
    Object* (*pick)(Node& node) = nullptr;
    Object* (*target)(const void* reference) = nullptr;
    void (*point)(void* reference, Object* target) = nullptr;
};

struct Field {
    std::string_view name;
    const ValueType* type;
    /// The field within its owner. The owner of a component's field is passed as `Object*`.
    void* (*at)(void* owner);

    const void* In(const void* owner) const { return at(const_cast<void*>(owner)); }
};

const Field* FindField(const FieldTable& table, std::string_view name);

template <class T>
concept Record = requires {
    T::Fields();
};

/// Specialised for each type that a field can have.
template <class T>
struct ValueTraits;

template <class T>
inline constexpr ValueType kValueType = [] {
    ValueType type = ValueTraits<T>::Describe();
    if (type.kind != ValueType::Kind::Event)  // An event brings its own.
        type.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    return type;
}();

template <ValueType::Kind kind>
struct PlainValue {
    static constexpr ValueType Describe() { return {kind}; }
};

template <>
struct ValueTraits<bool> : PlainValue<ValueType::Kind::Bool> {};
template <>
struct ValueTraits<int> : PlainValue<ValueType::Kind::Int> {};
template <>
struct ValueTraits<std::int64_t> : PlainValue<ValueType::Kind::Long> {};
template <>
struct ValueTraits<float> : PlainValue<ValueType::Kind::Float> {};
template <>
struct ValueTraits<std::string> : PlainValue<ValueType::Kind::Text> {};
template <>
struct ValueTraits<DateTime> : PlainValue<ValueType::Kind::DateTime> {};
template <>
struct ValueTraits<JsonText> : PlainValue<ValueType::Kind::Json> {};

template <Record T>
struct ValueTraits<T> {
    static constexpr ValueType Describe() {
        return {.kind = ValueType::Kind::Record, .fields = &T::template Fields<>};
    }
};

template <class T>
struct ValueTraits<std::vector<T>> {
    using List = std::vector<T>;
    static constexpr ValueType Describe() {
        return {.kind = ValueType::Kind::List,
                .element = &kValueType<T>,
                .size = [](const void* list) { return static_cast<const List*>(list)->size(); },
                .at = [](void* list, size_t index) -> void* { return &(*static_cast<List*>(list))[index]; },
                .append = [](void* list) -> void* { return &static_cast<List*>(list)->emplace_back(); },
                .clear = [](void* list) { static_cast<List*>(list)->clear(); }};
    }
};

template <class Holder, class T, Holder (*make)()>
struct OptionalValue {
    static constexpr ValueType Describe() {
        return {
            .kind = ValueType::Kind::Optional,
            .element = &kValueType<T>,
            .size = [](const void* holder) -> size_t { return *static_cast<const Holder*>(holder) ? 1 : 0; },
            .at = [](void* holder, size_t) -> void* { return &**static_cast<Holder*>(holder); },
            .append = [](void* holder) -> void* { return &*(*static_cast<Holder*>(holder) = make()); },
            .clear = [](void* holder) { static_cast<Holder*>(holder)->reset(); }};
    }
};

template <class T>
std::optional<T> MakeOptional() {
    return T{};
}
template <class T>
std::shared_ptr<T> MakeShared() {
    return std::make_shared<T>();
}

template <class T>
struct ValueTraits<std::optional<T>> : OptionalValue<std::optional<T>, T, MakeOptional<T>> {};

/// A record that two screens edit together is held by `shared_ptr`; on the wire it is like an optional.
template <Record T>
struct ValueTraits<std::shared_ptr<T>> : OptionalValue<std::shared_ptr<T>, T, MakeShared<T>> {};

}  // namespace engine

// ENGINE_EACH(F, a, b, ...) expands to `F(a) F(b) ...`, for up to 85 names.
#define ENGINE_EACH(F, ...) __VA_OPT__(ENGINE_RESCAN(ENGINE_EACH_STEP(F, __VA_ARGS__)))
#define ENGINE_EACH_STEP(F, first, ...) F(first) __VA_OPT__(ENGINE_EACH_AGAIN ENGINE_PARENS(F, __VA_ARGS__))
#define ENGINE_EACH_AGAIN() ENGINE_EACH_STEP
#define ENGINE_PARENS ()
#define ENGINE_RESCAN(...) ENGINE_RESCAN16(ENGINE_RESCAN16(ENGINE_RESCAN16(ENGINE_RESCAN16(__VA_ARGS__))))
#define ENGINE_RESCAN16(...) ENGINE_RESCAN4(ENGINE_RESCAN4(ENGINE_RESCAN4(ENGINE_RESCAN4(__VA_ARGS__))))
#define ENGINE_RESCAN4(...) ENGINE_RESCAN1(ENGINE_RESCAN1(ENGINE_RESCAN1(ENGINE_RESCAN1(__VA_ARGS__))))
#define ENGINE_RESCAN1(...) __VA_ARGS__

#define ENGINE_FIELD(member)                                                                           \
    ::engine::Field{#member, &::engine::kValueType<decltype(Self::member)>, [](void* owner) -> void* { \
                        return &static_cast<Self*>(static_cast<Root*>(owner))->member;                 \
                    }},

/// Lists a record's fields, inherited ones included, in the order in which they are written.
/// The table is a template, so it costs compile time only where the record is really read or written.
#define RECORD(Type, ...)                                                                \
    static constexpr std::string_view kRecordName = #Type;                               \
    template <class Self = Type, class Root = Self>                                      \
    static const ::engine::FieldTable& Fields() {                                        \
        static const ::engine::FieldTable table{ENGINE_EACH(ENGINE_FIELD, __VA_ARGS__)}; \
        return table;                                                                    \
    }
