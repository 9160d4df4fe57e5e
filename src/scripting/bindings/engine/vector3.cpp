#include "engine/core/math.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Vec3;

Vec3 New(float x, float y, float z) {
    return {x, y, z};
}
Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
Vec3 Subtract(Vec3 a, Vec3 b) {
    return a - b;
}
Vec3 Scale(Vec3 a, float factor) {
    return a * factor;
}
bool Equal(Vec3 a, Vec3 b) {
    return a == b;
}
float Magnitude(Vec3 a) {
    return glm::length(a);
}
float Distance(Vec3 a, Vec3 b) {
    return glm::distance(a, b);
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return glm::mix(a, b, t);
}
std::string Text(Vec3 a) {
    return fmt::format("({}, {}, {})", a.x, a.y, a.z);
}

[[maybe_unused]] const bool kBound = Bind<Vec3>("Vector3")
                                         .Static<&New>("New")
                                         .Static<&Distance>("Distance")
                                         .Static<&Lerp>("Lerp")
                                         .Property<&Vec3::x>("x")
                                         .Property<&Vec3::y>("y")
                                         .Property<&Vec3::z>("z")
                                         .Property<&Magnitude>("magnitude")
                                         .Operator<&Add>("__add")
                                         .Operator<&Subtract>("__sub")
                                         .Operator<&Scale>("__mul")
                                         .Operator<&Equal>("__eq")
                                         .Operator<&Text>("__tostring");

}  // namespace
}  // namespace morvelle::lua
