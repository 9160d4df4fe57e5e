/*
 * Shows a web page below the app's header and carries out the requests the page sends. The title
 * is set before the view opens and the page is created after, both from the same pair of strings.
 * The web view's frame is given in screen pixels while the header is laid out in canvas units, so
 * PageTop converts between them. Messages from the page are told apart by their path, and an
 * unknown path is ignored.
 */
#include "screens/lobby/web/ui_webview.h"

#include <cmath>

#include "engine/core/describe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "host/call_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/web/page_address.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

// The search starts at the node itself and climbs, so the nearest canvas wins. The result is null
// when there is none up to the root.
Canvas* CanvasAbove(Node& node) {
    for (Node* at = &node; at; at = at->Parent()) {
        if (auto* canvas = at->Get<Canvas>()) return canvas;
    }
    return nullptr;
}

void ShareWebPage(const WebMessage& message) {
    const auto& arguments = message.arguments;
    // A page that leaves out part of the card shares nothing, rather than a card without a link or a title.
    for (const char* key : {"webpageUrl", "title", "desc"}) {
        if (!arguments.contains(key)) return;
    }
    // The lookups need no check, as the loop has made sure that all three keys are there. Both
    // callbacks are empty: the page is not told how the sharing went.
    CallManager::Instance()->Share_WXWebpage(0, arguments.find("webpageUrl")->second,
                                             arguments.find("title")->second, arguments.find("desc")->second,
                                             Callback<>::Unowned([] {}), Callback<int>::Unowned([] {}));
}

/// The balances that the answer changes are announced by the call itself.
void RefreshUserInfo() {
    DollServiceManager::Instance()->GetUserInfo({});
}

}  // namespace

DESCRIBE(UI_Webview)

void UI_Webview::OnOpenViewBefore(const std::any& args) {
    // Arguments of another type give a null pointer, and then the title stays as it was.
    // OnOpenViewAfter likewise loads no page.
    if (const auto* page = Tuple::ToTuple<std::string, std::string>(args)) txtTitle->text = page->Item1;
}

void UI_Webview::OnOpenViewAfter(const std::any& args) {
    if (const auto* page = Tuple::ToTuple<std::string, std::string>(args)) ShowPage(page->Item2);
}

void UI_Webview::ShowPage(const std::string& address) {
    auto rect = std::make_unique<RectTransform>("webView");
    // The new node is handed to this view's node, which owns it from here on; `webView` only
    // refers to the component on it.
    webView = &node().Adopt(std::move(rect)).Add<WebView>();
    const Vec2 screen = Engine::Get().screenSize;
    const int top = PageTop();
    // The height is reduced by the top offset so that the page ends at the screen's lower edge:
    // with a height of 1920 and a top of 155 it is 1765.
    webView->SetFrame(0, top, static_cast<int>(screen.x), static_cast<int>(screen.y) - top);
    webView->Load(PageAddress(address));
    webView->onPageFinished.Listen({this, [this] { loadingIndicator->SetActive(false); }});
    webView->onShouldClose.Listen({this, &UI_Webview::OnShouldClose});
    webView->onMessageReceived.Listen({this, &UI_Webview::OnMessageReceived});
}

int UI_Webview::PageTop() const {
    const Canvas* canvas = CanvasAbove(node());
    // Without a canvas the height is taken as 1920 units, which also keeps the division below
    // valid.
    const float canvasHeight = canvas ? canvas->rect().Height() : 1920;
    const float rootTop = UIManager::Instance()->root->AsRect()->OffsetMax().y;
    // A root inset at the top has a negative offset, which subtracting turns into extra height.
    // With a canvas of 1920, an offset of -60 and a screen 2400 pixels high, (155 + 60) / 1920 *
    // 2400 is 268.75, rounded to 269.
    return static_cast<int>(
        std::lround((kHeaderHeight - rootTop) / canvasHeight * Engine::Get().screenSize.y));
}

void UI_Webview::OnShouldClose(bool& answer) {
    // When the view is already closing, going back again would be a second request to leave, so
    // only the reference is dropped and the close allowed.
    if (!isClosing) Back(true);
    webView = nullptr;
    answer = true;
}

void UI_Webview::OnMessageReceived(const WebMessage& message) {
    if (message.path == "share_wxwebpage") {
        ShareWebPage(message);
    } else if (message.path == "refresh_userinfo") {
        RefreshUserInfo();
    } else if (message.path == "refresh_mail") {
        // The lobby may not be open, and then there is no badge to update.
        if (UI_Home* lobby = UIManager::Instance()->GetView<UI_Home>()) lobby->UpdateMailBox();
    }
}

}  // namespace morvelle
