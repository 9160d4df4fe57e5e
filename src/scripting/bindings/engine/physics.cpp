// `Physics.Raycast(ray, distance, layerMask)`: the first collider along the ray, or nil. Without a distance
// the ray reaches past anything in the scene, and without a mask it meets every layer.
#include "engine/physics/physics.h"

#include "scripting/bindings/engine/ray.h"

namespace morvelle::lua {
namespace {

struct PhysicsClass {};

constexpr float kFarthest = 1000;

int Raycast(lua_State* L) {
    const Ray ray = Value<Ray>::Get(L, 1);
    const float distance = static_cast<float>(luaL_optnumber(L, 2, kFarthest));
    const auto layerMask = static_cast<std::uint32_t>(luaL_optinteger(L, 3, ~std::uint32_t{0}));
    return Protected(L, [&] {
        PushObject(L, engine::Physics().Raycast(ray.origin, ray.direction, distance, layerMask).collider);
        return 1;
    });
}

[[maybe_unused]] const bool kBound = Bind<PhysicsClass>("Physics").RawStatic("Raycast", &Raycast);

}  // namespace
}  // namespace morvelle::lua
