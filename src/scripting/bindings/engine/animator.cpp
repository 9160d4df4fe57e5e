// An animator's named parameters, which switch its motions on and off.
#include "engine/ui/controls/animator.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Animator;

// Like the functions below, it hands name and value straight to the animator and adds no check
// that the parameter exists.
void SetBool(Animator& animator, std::string name, bool value) {
    animator.SetBool(name, value);
}
// Takes no value, unlike the other setters.
void SetTrigger(Animator& animator, std::string name) {
    animator.SetTrigger(name);
}
void SetFloat(Animator& animator, std::string name, float value) {
    animator.SetFloat(name, value);
}
// Scripts choose between this and `SetFloat` by name, since the binding does not pick one from the
// number given.
void SetInteger(Animator& animator, std::string name, int value) {
    animator.SetInteger(name, value);
}
// The one value that scripts can read back; triggers, floats and integers can only be set from
// here.
bool GetBool(const Animator& animator, std::string name) {
    return animator.GetBool(name);
}
// Lets a script ask first whether an animator knows a name before it sets it.
bool HasParameter(const Animator& animator, std::string name) {
    return animator.HasParameter(name);
}

[[maybe_unused]] const bool kBound = Bind<Animator>("Animator", "Component")
                                         .Method<&SetBool>("SetBool")
                                         .Method<&SetTrigger>("SetTrigger")
                                         .Method<&SetFloat>("SetFloat")
                                         .Method<&SetInteger>("SetInteger")
                                         .Method<&GetBool>("GetBool")
                                         .Method<&HasParameter>("HasParameter");

}  // namespace
}  // namespace morvelle::lua
