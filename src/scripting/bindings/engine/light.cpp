// A light; `type` is 0 for directional, 1 for point and 2 for hemisphere.
#include "engine/render/light.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Light;

// Scripts see `kind` as `type`, the only name here that differs from the C++ member's. All are
// bound directly, so no function of this binding checks a number, such as an intensity or a kind,
// on its way.
[[maybe_unused]] const bool kBound = Bind<Light>("Light", "Component")
                                         .Property<&Light::kind>("type")
                                         .Property<&Light::color>("color")
                                         .Property<&Light::intensity>("intensity")
                                         .Property<&Light::range>("range")
                                         .Property<&Light::groundColor>("groundColor")
                                         .Property<&Light::shadows>("shadows");

}  // namespace
}  // namespace morvelle::lua
