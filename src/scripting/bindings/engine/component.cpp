// Components and behaviours: scripts reach their node as both `gameObject` and `transform`, and run
// coroutines that end with the component.
#include "engine/core/component.h"

#include "scripting/lua/lua_bind.h"
#include "scripting/lua/lua_routine.h"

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
/// Runs a function as a routine of this component, which ends with it: see `RunCoroutine`.
int StartCoroutine(lua_State* L) {
    Component& owner = Self<Component>(L);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    owner.StartRoutine(RunCoroutine(L, 2));
    return 0;
}

[[maybe_unused]] const bool kBound = Bind<Component>("Component", "Object")
                                         .Property<&NodeOf>("gameObject")
                                         .Property<&NodeOf>("transform")
                                         .Property<&Enabled, &SetEnabled>("enabled")
                                         .Property<&Component::IsActiveAndEnabled>("isActiveAndEnabled")
                                         .Raw("StartCoroutine", &StartCoroutine)
                                         .Method<&Component::StopAllRoutines>("StopAllCoroutines");

}  // namespace
}  // namespace morvelle::lua
