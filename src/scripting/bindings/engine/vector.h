/*
 * Supplies function templates over a vector type `V`, and `Shared`, which enters them in the
 * script class of `V`. A vector file passes its new `Bind` through `Shared` and chains its own
 * entries onto the result.
 */
#pragma once

// What Vector2 and Vector3 share: arithmetic, length, distance, interpolation and text. Each file adds its
// own constructor and components.
#include <fmt/ranges.h>

#include <span>

#include "engine/core/math.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua::vector {

template <class V>
V Add(V a, V b) {
    return a + b;
}
template <class V>
V Subtract(V a, V b) {
    return a - b;
}
template <class V>
V Negate(V a) {
    return -a;
}
// Lua passes operands in the order written, so `v * 2` is the form that fits these parameters.
template <class V>
V Scale(V a, float factor) {
    return a * factor;
}
// Lua asks `__eq` just for two different userdata, so comparing a vector with a number is false
// without coming here.
template <class V>
bool Equal(V a, V b) {
    return a == b;
}
template <class V>
float Magnitude(V a) {
    return glm::length(a);
}
/// The zero vector stays zero.
template <class V>
V Normalized(V a) {
    const float length = glm::length(a);
    return length > 0 ? a / length : a;
}
template <class V>
float Dot(V a, V b) {
    return glm::dot(a, b);
}
template <class V>
float Distance(V a, V b) {
    return glm::distance(a, b);
}
// `t` is held between 0 and 1, so 1.5 counts as 1 and never overshoots `b`.
template <class V>
V Lerp(V a, V b, float t) {
    return engine::Lerp(a, b, std::clamp(t, 0.f, 1.f));
}
// Reads `V::length()` floats starting at `x`, which needs the components to lie side by side. A
// vector of 0.5 and 1.5 gives "(0.5, 1.5)".
template <class V>
std::string Text(V a) {
    return fmt::format("({})", fmt::join(std::span(&a.x, V::length()), ", "));
}

// Takes and returns a copy, which still points to the same `ClassInfo`.
template <class V>
Bind<V> Shared(Bind<V> bind) {
    bind.template Static<&Dot<V>>("Dot")
        .template Static<&Distance<V>>("Distance")
        .template Static<&Lerp<V>>("Lerp")
        .template Property<&V::x>("x")
        .template Property<&V::y>("y")
        .template Property<&Magnitude<V>>("magnitude")
        .template Property<&Normalized<V>>("normalized")
        .template Operator<&Add<V>>("__add")
        .template Operator<&Subtract<V>>("__sub")
        .template Operator<&Negate<V>>("__unm")
        .template Operator<&Scale<V>>("__mul")
        .template Operator<&Equal<V>>("__eq")
        .template Operator<&Text<V>>("__tostring");
    return bind;
}

}  // namespace morvelle::lua::vector
