/*
 * Tells scripts the size of a texture, under the class name `Texture2D`; both properties are whole
 * numbers without a setter.
 */
#include "engine/assets/texture.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Texture;

int Width(const Texture& texture) {
    return static_cast<int>(texture.Size().x);
}
int Height(const Texture& texture) {
    return static_cast<int>(texture.Size().y);
}

[[maybe_unused]] const bool kBound =
    Bind<Texture>("Texture2D").Property<&Width>("width").Property<&Height>("height");

}  // namespace
}  // namespace morvelle::lua
