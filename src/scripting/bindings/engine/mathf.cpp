// `Mathf`, the number functions that Lua's own `math` lacks.
#include <algorithm>

#include "engine/core/math.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

struct MathfClass {};

float Clamp(float value, float min, float max) {
    return std::clamp(value, min, max);
}
float Clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}
float Lerp(float from, float to, float t) {
    return engine::Lerp(from, to, Clamp01(t));
}
/// Where `value` lies from `from` to `to`, from 0 to 1; 0 when the two are one.
float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
float MoveTowards(float from, float to, float most) {
    return std::abs(to - from) <= most ? to : from + std::copysign(most, to - from);
}

[[maybe_unused]] const bool kBound = Bind<MathfClass>("Mathf")
                                         .Static<&Clamp>("Clamp")
                                         .Static<&Clamp01>("Clamp01")
                                         .Static<&Lerp>("Lerp")
                                         .Static<&InverseLerp>("InverseLerp")
                                         .Static<&MoveTowards>("MoveTowards");

}  // namespace
}  // namespace morvelle::lua
