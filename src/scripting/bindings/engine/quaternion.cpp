/*
 * Gives scripts the class `Quaternion`, whose free functions forward to the engine's math and are
 * entered in the class by the `Bind` chain at the end while the program starts.
 */
#include "engine/core/math.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Quat;
using engine::Vec3;

Quat Euler(float x, float y, float z) {
    return engine::FromEuler({x, y, z});
}
Quat AngleAxis(float degrees, Vec3 axis) {
    return engine::AngleAxis(degrees, axis);
}
Quat Identity() {
    return {1, 0, 0, 0};
}
Vec3 EulerAngles(Quat rotation) {
    return engine::ToEuler(rotation);
}
Quat Multiply(Quat a, Quat b) {
    return a * b;
}

// `identity` is a static function, not a value, so scripts call it: `Quaternion.identity()`.
[[maybe_unused]] const bool kBound = Bind<Quat>("Quaternion")
                                         .Static<&Euler>("Euler")
                                         .Static<&AngleAxis>("AngleAxis")
                                         .Static<&Identity>("identity")
                                         .Property<&EulerAngles>("eulerAngles")
                                         .Operator<&Multiply>("__mul");

}  // namespace
}  // namespace morvelle::lua
