#pragma once

#include "frame/view_kinds.h"

namespace morvelle {

/// Shares the invite to WeChat: to a chat as a card of the invite page, to the timeline as the invite card's
/// picture. Opened with `Tuple::Create("Share_InvitePage")`; with another page name both choices do nothing.
class UI_Popup_Share : public SheetView {
    COMPONENT(UI_Popup_Share, SheetView)
public:
    static constexpr const char* VIEW_PATH = "UI/UI_Popup_Share";

    std::string sharePageName;

    void ShareToWXSceneSession();
    void ShareToWXSceneTimeline();

protected:
    void OnOpenViewBefore(const std::any& args) override;

private:
    bool SharesInvite() const { return sharePageName == "Share_InvitePage"; }
    void ShareCard(const std::string& path);
};

}  // namespace morvelle
