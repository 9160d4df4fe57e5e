/*
 * Lets scripts reach a material's look under the names of its C++ members, save `texture`, which
 * is `mainTexture` to them. Its base is the `Component` binding, which holds `gameObject` and
 * `enabled`.
 */
#include "engine/render/mesh_renderer.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Material;

[[maybe_unused]] const bool kBound = Bind<Material>("Material", "Component")
                                         .Property<&Material::color>("color")
                                         .Property<&Material::texture>("mainTexture")
                                         .Property<&Material::emissive>("emissive")
                                         .Property<&Material::shininess>("shininess")
                                         .Property<&Material::sheen>("sheen");

}  // namespace
}  // namespace morvelle::lua
