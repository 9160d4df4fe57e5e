/*
 * Shows a web page as a texture and passes input to it through the functions of a separately
 * provided module. The page opens on the first valid load, and the methods that need it do nothing
 * until then. Each update turns the page's queued events into the view's own events; the late
 * update then fits the page to the view's size and copies its pixels. Screen coordinates here
 * count upward from the bottom and page coordinates downward from the top, so positions are
 * flipped on the way.
 */
#include "engine/platform/web_view.h"

#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/platform/web_view_system.h"

namespace engine {
namespace {

/// WebKit-style smooth scrolling moves a page 40 pixels per unit of delta.
constexpr float kPixelsPerScrollUnit = 40;
constexpr float kNotchUnits = 1;

}  // namespace

DESCRIBE(WebView)

void WebView::SetFrame(int x, int y, int width, int height) {
    auto* parent = node().Parent() ? node().Parent()->AsRect() : nullptr;
    if (!parent) return;
    const Box parentPixels = parent->WorldBox();
    // Screen pixels per unit of the parent; the lower bound of 1 avoids dividing by zero.
    const float scale = parentPixels.Size().x / std::max(parent->Width(), 1.f);
    const float screenHeight = Engine::Get().screenSize.y;
    // `y` counts from the top of the screen. On a screen 1080 high, y = 50 and height = 300 put
    // the lower edge at 730. With a parent at the origin and a scale of 2, that is an anchored
    // position of 365 and a height of 150.
    const Vec2 lowerLeft{static_cast<float>(x), screenHeight - static_cast<float>(y + height)};
    RectTransform& me = rect();
    // With all three at zero, the position is measured from the parent's lower left corner to the
    // view's own.
    me.anchorMin = me.anchorMax = me.pivot = Vec2(0);
    me.anchoredPosition = (lowerLeft - parentPixels.min) / scale;
    me.sizeDelta = Vec2(width, height) / scale;
}

void WebView::Load(const std::string& address) {
    if (!IsWebAddress(address)) {
        Log::Error("The web view loads only http and https pages, not {}", address);
        // Reported by the next OnUpdate as finished with status 0, so that no handler runs inside
        // Load.
        failed_.push_back(address);
        return;
    }
    if (OpenPage()) {
        Use<WebViews>().Module()->load(page_, EncodeAddress(address).c_str());
    } else {
        failed_.push_back(address);
    }
}

// Returns the open page or tries to open one. After a failure `page_` stays null, so the next load
// tries again.
web_module::Page* WebView::OpenPage() {
    if (page_) return page_;
    const web_module::Api* module = Use<WebViews>().Module();
    if (!module) return nullptr;
    pageSize_ = PageSize();
    std::string error;
    page_ = module->open(static_cast<int>(pageSize_.x), static_cast<int>(pageSize_.y),
                         Engine::Get().config.dataDir.c_str(), &error);
    if (!page_) Log::Error("The web view cannot open a page: {}", error);
    return page_;
}

Vec2 WebView::PageSize() const {
    const Vec2 size = glm::round(rect().WorldBox().Size());
    // A view with no area still gets a page of one pixel by one.
    return glm::max(size, Vec2(1));
}

Vec2 WebView::PagePoint(Vec2 screenPixels) const {
    const Box box = rect().WorldBox();
    // In a box from (100, 200) to (500, 600), the screen point (150, 550) is the page point (50,
    // 50).
    return {screenPixels.x - box.min.x, box.max.y - screenPixels.y};
}

void WebView::OnUpdate() {
    // Handlers may destroy this view, so the handle is tested before members are touched again.
    const Handle<WebView> self(this);
    // The list is taken out first: a handler that loads another bad address adds it for the next
    // update rather than to the list being walked.
    for (const std::string& address : std::exchange(failed_, {})) {
        onPageFinished.Raise(0, address);
        if (!self) return;
    }
    if (!page_) return;
    const web_module::Api* module = Use<WebViews>().Module();
    web_module::PageEvent event;
    // The order matters: `self` must hold before `page_` is read, and a handler may also have
    // closed the page.
    while (self && page_ && module->next_event(page_, &event)) {
        switch (event.kind) {
            case web_module::EventKind::PageFinished: onPageFinished.Raise(event.status, event.text); break;
            case web_module::EventKind::Message: onMessageReceived.Raise(ParseWebMessage(event.text)); break;
            case web_module::EventKind::ShouldClose: {
                bool close = false;
                onShouldClose.Raise(close);
                if (close && self && !self->IsDestroyed()) node().Destroy();
                break;
            }
        }
    }
}

void WebView::OnLateUpdate() {
    if (!page_) return;
    const web_module::Api* module = Use<WebViews>().Module();
    if (const Vec2 size = PageSize(); size != pageSize_) {
        pageSize_ = size;
        module->resize(page_, static_cast<int>(size.x), static_cast<int>(size.y));
    }
    Picture picture;
    // Without new pixels to take, the present texture stays.
    if (!module->copy_pixels(page_, &picture)) return;
    // At an unchanged size the texture object is kept, so whoever shares it sees the new picture.
    if (texture && texture->Size() == Vec2(picture.width, picture.height)) {
        texture->SetPixels(std::move(picture));
    } else {
        texture = std::make_shared<Texture>(std::move(picture), false);
    }
}

void WebView::OnDestroy() {
    // Input must not go on naming a view that is being destroyed.
    if (Input* input = &Use<Input>(); input->Focus() == this) input->SetFocus(nullptr);
    // The pointer is cleared as the page closes, so later calls find no page and it is closed only
    // once.
    if (page_) Use<WebViews>().Module()->close(std::exchange(page_, nullptr));
}

// Only moves the pointer and the focus to the page; the click itself is sent by OnClick.
void WebView::OnPointerDown(const Pointer& pointer) {
    if (!page_) return;
    Use<Input>().SetFocus(this);
    const Vec2 at = PagePoint(pointer.position);
    Use<WebViews>().Module()->focus(page_, true);
    Use<WebViews>().Module()->move(page_, at.x, at.y);
}

void WebView::OnClick(const Pointer& pointer) {
    if (!page_) return;
    const Vec2 at = PagePoint(pointer.position);
    Use<WebViews>().Module()->click(page_, at.x, at.y);
}

void WebView::OnDrag(const Pointer& pointer) {
    if (!page_) return;
    // The page follows the finger, as on a phone: a drag upward shows what lies below.
    const Vec2 at = PagePoint(pointer.position);
    // A drag of 80 pixels upward gives 2 units, which moves the page by the same 80 pixels.
    const Vec2 units = pointer.delta / kPixelsPerScrollUnit;
    Use<WebViews>().Module()->scroll(page_, at.x, at.y, -units.x, units.y);
}

bool WebView::OnWheel(Vec2 notches) {
    if (!page_) return false;
    const Box box = rect().WorldBox();
    // A wheel turn comes without a position, so the middle of the page stands in for it.
    const Vec2 centre = box.Size() / 2.f;
    Use<WebViews>().Module()->scroll(page_, centre.x, centre.y, notches.x * kNotchUnits,
                                     -notches.y * kNotchUnits);
    return true;
}

void WebView::OnText(std::string_view text) {
    // The copy supplies the terminating zero that a string view does not promise.
    if (page_) Use<WebViews>().Module()->type(page_, std::string(text).c_str());
}

void WebView::OnKey(Key key) {
    using web_module::Key;
    // Keys missing from this table are not passed on.
    static const std::map<engine::Key, web_module::Key> keys{
        {engine::Key::Left, Key::Left},     {engine::Key::Right, Key::Right},
        {engine::Key::Up, Key::Up},         {engine::Key::Down, Key::Down},
        {engine::Key::Enter, Key::Enter},   {engine::Key::Backspace, Key::Backspace},
        {engine::Key::Delete, Key::Delete}, {engine::Key::Home, Key::Home},
        {engine::Key::End, Key::End}};
    // A space arrives as typed text too.
    if (const auto found = keys.find(key); page_ && found != keys.end())
        Use<WebViews>().Module()->press(page_, found->second);
}

void WebView::OnFocusLost() {
    if (page_) Use<WebViews>().Module()->focus(page_, false);
}

}  // namespace engine
