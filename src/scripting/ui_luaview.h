#pragma once

#include "engine/platform/web_view.h"
#include "frame/ui_view_base.h"

namespace engine {
class Text;
}

namespace morvelle {

/// A page that a script builds: opened with a title and a chunk of Lua, which runs in the main environment
/// with the global `luaview` set to this view and places its content under `body`.
class UI_Luaview : public UIViewBase {
    COMPONENT(UI_Luaview, UIViewBase)

public:
    Handle<Text> txtTitle;
    Handle<RectTransform> body;
    Handle<Node> loadingIndicator;
    /// A page that the script shows, if any; going back takes it down first.
    Handle<WebView> webView;
    bool isClosing = false;

    void Back(bool playAnimation) override;

protected:
    void OnOpenViewBefore(const std::any& args) override;
    void OnOpenViewAfter(const std::any& args) override;
};

}  // namespace morvelle
