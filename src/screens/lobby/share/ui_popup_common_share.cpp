/*
 * Passes a web page from its opener on to WeChat.
 */
#include "screens/lobby/share/ui_popup_common_share.h"

#include "engine/core/describe.h"
#include "frame/tuple.h"
#include "host/call_manager.h"

namespace morvelle {

DESCRIBE(UI_Popup_CommonShare, FIELDS(webpageUrl, title, desc),
         ACTIONS(ShareToWXSceneSession, ShareToWXSceneTimeline))

void UI_Popup_CommonShare::OnOpenViewBefore(const std::any& args) {
    const auto* page = Tuple::ToTuple<std::string, std::string, std::string>(args);
    // Arguments of another shape leave the fields as they were.
    if (!page) return;
    webpageUrl = page->Item1;
    title = page->Item2;
    desc = page->Item3;
}

void UI_Popup_CommonShare::ShareTo(int scene) {
    // The empty callback means that no outcome is awaited; the sheet closes right after the
    // request.
    CallManager::Instance()->Share_WXWebpage(scene, webpageUrl, title, desc, {});
    Close(false);
}

}  // namespace morvelle
