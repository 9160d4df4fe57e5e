#pragma once

#include "frame/views/page_view.h"

namespace morvelle {

/// A page that a script builds: opened with a title and a chunk of Lua, which runs in the main environment
/// with the global `luaview` set to this view and places its content under `body`. The script may show a
/// page of its own in `webView`. A chunk that fails before it has placed anything would leave the page empty:
/// the player is told so and taken back.
class UI_Luaview : public PageView {
    COMPONENT(UI_Luaview, PageView)

public:
    Handle<RectTransform> body;

protected:
    void OnOpenViewBefore(const std::any& args) override;
    void OnOpenViewAfter(const std::any& args) override;

private:
    bool pageFailed_ = false;  ///< The chunk failed before it placed anything.
};

}  // namespace morvelle
