#include "scripting/ui_luaview.h"

#include "engine/core/describe.h"
#include "engine/ui/text.h"
#include "frame/tuple.h"
#include "scripting/lua_manager.h"

namespace morvelle {

DESCRIBE(UI_Luaview, FIELDS(body))

void UI_Luaview::OnOpenViewBefore(const std::any& args) {
    const auto* page = Tuple::ToTuple<std::string, std::string>(args);
    if (!page) return;
    txtTitle->text = page->Item1;
    DuviVedav::LuaManager::SetGlobal("luaview", this);
    if (page->Item2.empty()) return;
    try {
        DuviVedav::LuaManager::Run(page->Item2);
    } catch (const lua::LuaError&) {
        // Logged; the page stays open with what the chunk placed before it failed.
    }
}

void UI_Luaview::OnOpenViewAfter(const std::any& args) {
    Tuple::ToTuple<std::string, std::string>(args);
}

}  // namespace morvelle
