// Components and behaviours: scripts reach their node as both `gameObject` and `transform`.
#include "engine/core/component.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Component;

engine::Node& NodeOf(const Component& component) {
    return component.node();
}
bool Enabled(const Component& component) {
    return component.IsEnabled();
}
void SetEnabled(Component& component, bool enabled) {
    component.SetEnabled(enabled);
}

[[maybe_unused]] const bool kBound = Bind<Component>("Component", "Object")
                                         .Property<&NodeOf>("gameObject")
                                         .Property<&NodeOf>("transform")
                                         .Property<&Enabled, &SetEnabled>("enabled")
                                         .Property<&Component::IsActiveAndEnabled>("isActiveAndEnabled");

}  // namespace
}  // namespace morvelle::lua
