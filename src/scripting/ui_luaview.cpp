#include "scripting/ui_luaview.h"

#include "engine/core/describe.h"
#include "engine/ui/text.h"
#include "frame/tuple.h"
#include "host/call_manager.h"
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
        pageFailed_ = body->ChildCount() == 0;
    }
}

void UI_Luaview::OnOpenViewAfter(const std::any& args) {
    Tuple::ToTuple<std::string, std::string>(args);
    if (pageFailed_)
        CallManager::Instance()->Tell("页面暂时无法打开，请稍候再试。", {this, [this](int) { Back(true); }});
}

}  // namespace morvelle
