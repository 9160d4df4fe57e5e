/*
 * Lets scripts reach the parts of a `UI_Luaview` and its closing state as properties. The class
 * names `UIViewBase` as its base, the binding that holds `Close`, the animations and the view
 * events.
 */
#include "scripting/ui_luaview.h"

#include "engine/ui/text.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

[[maybe_unused]] const bool kBound = Bind<UI_Luaview>("UI_Luaview", "UIViewBase")
                                         .Property<&UI_Luaview::txtTitle>("txtTitle")
                                         .Property<&UI_Luaview::body>("body")
                                         .Property<&UI_Luaview::loadingIndicator>("loadingIndicator")
                                         .Property<&UI_Luaview::webView>("webView")
                                         .Property<&UI_Luaview::isClosing>("isClosing");

}  // namespace
}  // namespace morvelle::lua
