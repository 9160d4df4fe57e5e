// The engine's bounds are upright rectangles of the canvas, such as a rectangle's `bounds` in the world.
#include "engine/core/math.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Box;
using engine::Vec2;

// The corners are passed on in the order given and are not sorted here, so the caller must give
// the lower one first.
Box New(Vec2 min, Vec2 max) {
    return {min, max};
}
Vec2 Size(const Box& box) {
    return box.Size();
}
Vec2 Center(const Box& box) {
    return box.Center();
}
bool Contains(const Box& box, Vec2 point) {
    return box.Contains(point);
}
// Builds the shared part and asks whether anything is left: boxes from 0 to 2 and from 1 to 3 on
// both axes share 1 to 2, so they intersect.
bool Intersects(const Box& box, Box other) {
    return !box.Intersect(other).IsEmpty();
}
// Both corners must match exactly, with no tolerance for rounding.
bool Equal(Box a, Box b) {
    return a.min == b.min && a.max == b.max;
}

// `size` and `center` are worked out at each read and have no setter. Scripts know `Box::Grown` as
// `Expand`.
[[maybe_unused]] const bool kBound = Bind<Box>("Bounds")
                                         .Static<&New>("New")
                                         .Property<&Box::min>("min")
                                         .Property<&Box::max>("max")
                                         .Property<&Size>("size")
                                         .Property<&Center>("center")
                                         .Method<&Contains>("Contains")
                                         .Method<&Intersects>("Intersects")
                                         .Method<&Box::Grown>("Expand")
                                         .Operator<&Equal>("__eq");

}  // namespace
}  // namespace morvelle::lua
