/*
 * Opens a collider's trigger flag, friction and layer limit to scripts, bound directly to its
 * members with no check of a value in between.
 */
#include "engine/physics/collider.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Collider;

[[maybe_unused]] const bool kBound = Bind<Collider>("Collider", "Component")
                                         .Property<&Collider::isTrigger>("isTrigger")
                                         .Property<&Collider::friction>("friction")
                                         .Property<&Collider::onlyLayers>("onlyLayers");

}  // namespace
}  // namespace morvelle::lua
