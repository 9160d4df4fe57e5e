// A ray of the world, which scripts cast through `Physics.Raycast`.
#include "scripting/bindings/engine/ray.h"

namespace morvelle::lua {
namespace {

using engine::Vec3;

/// The direction is made one long, as distances along the ray are measured in it.
Ray New(Vec3 origin, Vec3 direction) {
    const float length = glm::length(direction);
    return {origin, length > 0 ? direction / length : Vec3(0, 0, 1)};
}
Vec3 GetPoint(const Ray& ray, float distance) {
    return ray.origin + ray.direction * distance;
}

[[maybe_unused]] const bool kBound = Bind<Ray>("Ray")
                                         .Static<&New>("New")
                                         .Property<&Ray::origin>("origin")
                                         .Property<&Ray::direction>("direction")
                                         .Method<&GetPoint>("GetPoint");

}  // namespace
}  // namespace morvelle::lua
