/*
 * Closes a page screen in a fixed order: flag, web view's node, handle, then the base class's
 * `Back`.
 */
#include "frame/views/page_view.h"

#include "engine/core/describe.h"
#include "engine/ui/text.h"

namespace morvelle {

DESCRIBE(PageView, FIELDS(txtTitle, loadingIndicator, webView))

void PageView::Back(bool playAnimation) {
    isClosing = true;
    if (webView) webView->node().Destroy();
    webView = nullptr;
    UIViewBase::Back(playAnimation);
}

}  // namespace morvelle
