// `uiRoot`: the busy overlay and the root's rectangle.
#include "frame/ui_root.h"

#include "engine/core/rect_transform.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

// The write half of `isBusy`: a script's assignment runs `UIRoot::SetBusy` and does not just store
// the flag.
void SetBusy(UIRoot& root, bool busy) {
    root.SetBusy(busy);
}

// `isBusy` is given a setter of its own here, while the other two are bound by their members
// alone.
[[maybe_unused]] const bool kBound = Bind<UIRoot>("UIRoot", "Component")
                                         .Property<&UIRoot::isBusy, &SetBusy>("isBusy")
                                         .Property<&UIRoot::rectTransform>("rectTransform")
                                         .Property<&UIRoot::fakeAvatars>("fakeAvatars");

}  // namespace
}  // namespace morvelle::lua
