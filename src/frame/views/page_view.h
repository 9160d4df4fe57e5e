#pragma once

#include "engine/platform/web_view.h"
#include "frame/ui_view_base.h"

namespace engine {
class Text;
}

namespace morvelle {

/// A screen under the app's header that may show a web page of its own. The page is a native window over the
/// canvas, so going back takes it down first, so that it never outlives the screen.
class PageView : public UIViewBase {
    COMPONENT(PageView, UIViewBase)

public:
    Handle<Text> txtTitle;
    Handle<Node> loadingIndicator;
    Handle<WebView> webView;
    /// Set before the web view goes, whose going may make it ask to close.
    bool isClosing = false;

    void Back(bool playAnimation) override;
};

}  // namespace morvelle
