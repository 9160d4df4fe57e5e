#pragma once

#include "frame/views/page_view.h"

namespace morvelle {

/// A web page under the app's header: the privacy terms, the user agreement, the contact page, activity
/// pages. Opened with `Tuple::Create(title, address)`. The page can ask the app to share it to WeChat, to
/// refresh the balances and to refresh the mail badge.
class UI_Webview : public PageView {
    COMPONENT(UI_Webview, PageView)
public:
    static constexpr std::string_view VIEW_PATH = "UI/UI_Webview";
    /// Of the header, in canvas units, which the page starts below.
    static constexpr float kHeaderHeight = 155;

protected:
    void OnOpenViewBefore(const std::any& args) override;
    void OnOpenViewAfter(const std::any& args) override;

private:
    void ShowPage(const std::string& address);
    /// Of the screen, in pixels from the top: the height of the header, and that of a cut-out above it.
    int PageTop() const;
    void OnShouldClose(bool& answer);
    void OnMessageReceived(const WebMessage& message);
};

}  // namespace morvelle
