/*
 * Gives scripts the sprite and colour of an image, bound directly to its members with no function
 * between.
 */
#include "engine/ui/image.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

[[maybe_unused]] const bool kBound = Bind<engine::Image>("Image", "Component")
                                         .Property<&engine::Image::sprite>("sprite")
                                         .Property<&engine::Image::color>("color");

}  // namespace
}  // namespace morvelle::lua
