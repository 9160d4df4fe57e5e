#include "engine/core/math.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Vec2;

Vec2 New(float x, float y) {
    return {x, y};
}
Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
Vec2 Subtract(Vec2 a, Vec2 b) {
    return a - b;
}
Vec2 Scale(Vec2 a, float factor) {
    return a * factor;
}
bool Equal(Vec2 a, Vec2 b) {
    return a == b;
}
std::string Text(Vec2 a) {
    return fmt::format("({}, {})", a.x, a.y);
}

[[maybe_unused]] const bool kBound = Bind<Vec2>("Vector2")
                                         .Static<&New>("New")
                                         .Property<&Vec2::x>("x")
                                         .Property<&Vec2::y>("y")
                                         .Operator<&Add>("__add")
                                         .Operator<&Subtract>("__sub")
                                         .Operator<&Scale>("__mul")
                                         .Operator<&Equal>("__eq")
                                         .Operator<&Text>("__tostring");

}  // namespace
}  // namespace morvelle::lua
