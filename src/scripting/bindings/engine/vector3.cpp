/*
 * Completes the script class `Vector3`, adding to the entries of `vector::Shared` what needs a
 * third component.
 */
#include "scripting/bindings/engine/vector.h"

namespace morvelle::lua {
namespace {

using engine::Vec3;

Vec3 New(float x, float y, float z) {
    return {x, y, z};
}
Vec3 Cross(Vec3 a, Vec3 b) {
    return glm::cross(a, b);
}

[[maybe_unused]] const bool kBound =
    vector::Shared(Bind<Vec3>("Vector3")).Static<&New>("New").Static<&Cross>("Cross").Property<&Vec3::z>("z");

}  // namespace
}  // namespace morvelle::lua
