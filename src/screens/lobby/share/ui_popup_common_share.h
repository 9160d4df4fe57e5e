#pragma once

#include "frame/view_kinds.h"

namespace morvelle {

/// Shares a web page that its opener names to a WeChat chat or the timeline. Opened with
/// `Tuple::Create(webpageUrl, title, desc)`.
class UI_Popup_CommonShare : public SheetView {
    COMPONENT(UI_Popup_CommonShare, SheetView)
public:
    static constexpr const char* VIEW_PATH = "UI/UI_Popup_CommonShare";

    std::string webpageUrl;
    std::string title;
    std::string desc;

    void ShareToWXSceneSession() { ShareTo(0); }
    void ShareToWXSceneTimeline() { ShareTo(1); }

protected:
    void OnOpenViewBefore(const std::any& args) override;

private:
    void ShareTo(int scene);
};

}  // namespace morvelle
