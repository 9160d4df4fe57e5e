#pragma once

#include "engine/platform/web_address.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"

namespace engine {

namespace web_module {
struct Page;
}

/// A web page in the UI: drawn as a texture in its rectangle, it takes taps, drags that scroll it, the wheel
/// and the keyboard. Pages speak to the app by going to an address of `kMessageScheme`, which is heard only
/// from the main frame of the page that was loaded, while it shows a page of that page's origin. Only web
/// pages, http and https, load, and nothing is downloaded.
///
/// The browser engine starts with the first page. Where it cannot, as without a display, a load ends at once
/// as failed, with status 0.
class WebView : public RawImage,
                public PressHandler,
                public DragHandler,
                public WheelHandler,
                public TextReceiver {
    COMPONENT(WebView, RawImage)
public:
    static constexpr std::string_view kMessageScheme = "morvelle";

    /// Status of the main resource, 0 when none came, and the address.
    Event<int, const std::string&> onPageFinished;
    /// The page asks to be closed. A listener that sets the answer to true lets it close: the web view's node
    /// is then destroyed, unless a listener has seen to it already.
    Event<bool&> onShouldClose;
    Event<const WebMessage&> onMessageReceived;

    /// Places the view at that many pixels from the screen's upper-left corner.
    void SetFrame(int x, int y, int width, int height);
    /// Characters that an address may not hold are encoded first.
    void Load(const std::string& address);

    void OnPointerDown(const Pointer& pointer) override;
    void OnClick(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer) override;
    bool OnWheel(Vec2 notches) override;
    void OnText(std::string_view text) override;
    void OnKey(Key key) override;
    void OnFocusLost() override;
    Box CaretBox() const override { return rect().WorldBox(); }

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    /// Null when the browser engine cannot start.
    web_module::Page* OpenPage();
    void Take(int status, const std::string& text, int kind);
    Vec2 PagePoint(Vec2 screenPixels) const;
    Vec2 PageSize() const;

    web_module::Page* page_ = nullptr;
    Vec2 pageSize_{0};
    /// Loads that ended before they began, reported in the next update.
    std::vector<std::string> failed_;
};

}  // namespace engine
