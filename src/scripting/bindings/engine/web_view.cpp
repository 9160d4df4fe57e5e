/*
 * Lets scripts load a page in an `engine::WebView`, seen as a `Component`.
 */
#include "engine/platform/web_view.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

[[maybe_unused]] const bool kBound =
    Bind<engine::WebView>("WebView", "Component").Method<&engine::WebView::Load>("Load");

}  // namespace
}  // namespace morvelle::lua
