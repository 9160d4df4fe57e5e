/*
 * Each row of a table opens a view, alters it through `apply` and expects a fault whose message
 * contains `named`. The nodes are looked up by path in the active view, so a row works only once
 * its view is open.
 */
#include "support/layout_faults.h"

#include <gmock/gmock.h>

#include <functional>

#include "engine/core/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/ui_manager.h"
#include "support/app_test.h"
#include "support/case_names.h"

// The layout check finds each kind of fault that it names when a screen that passes it is broken on purpose.
namespace morvelle {
namespace {

using engine::RectTransform;

// A missing node, or one without a rectangle, throws with the path in the message, which fails the
// case instead of dereferencing null.
RectTransform& Part(const std::string& path) {
    auto* node = UIManager::Instance()->ActiveView()->node().Find(path);
    if (!node || !node->AsRect()) throw std::runtime_error("no " + path);
    return *node->AsRect();
}

/// Moves the rectangle so that its middle lies on that point of the screen.
void MoveMiddleTo(RectTransform& rect, engine::Vec2 point) {
    const engine::Box box = rect.WorldBox();
    // The box is in screen pixels but anchoredPosition is in canvas units. A node 100 units wide
    // that covers 50 pixels gives 2, so a move of 10 pixels adds 20 units.
    const float unitsPerPixel = rect.Width() / box.Size().x;
    const engine::Vec2 by = (point - (box.min + box.max) / 2.f) * unitsPerPixel;
    rect.anchoredPosition += by;
}

struct Break : NamedCase {
    const char* view;
    std::function<void()> apply;
    /// The node that the fault names.
    const char* named;
};

/// Sets a text of the open view to run on past its box.
std::function<void()> RunOn(const char* path, const char* text) {
    // The table is built before any view exists, so Part must run inside the closure and not while
    // the row is made.
    return [=] {
        auto& label = *Part(path).Get<engine::Text>();
        label.overflow = engine::Text::Overflow::Run;
        label.text = text;
    };
}

const Break kBreaks[] = {
    {{"AnOverlongTextThatRunsOn"},
     "UI/UI_Popup_CheckIn",
     RunOn("content/panel/title", "每日签到每日签到每日签到每日签到每日签到每日签到每日签到"),
     "panel/title"},
    {{"AButtonHalfUnderAnother"},
     "UI/UI_Popup_CheckIn",
     [] {
         const engine::Box below = Part("content/panel/btnCheckIn").WorldBox();
         // The middle of `close` lands on the button's left edge, so the two overlap and neither
         // box holds the other.
         MoveMiddleTo(Part("content/panel/close"), {below.min.x, (below.min.y + below.max.y) / 2});
     },
     "panel/close"},
    {{"AButtonWhollyUnderAnother"},
     "UI/UI_Popup_CheckIn",
     [] {
         const engine::Box below = Part("content/panel/btnCheckIn").WorldBox();
         MoveMiddleTo(Part("content/panel/close"), (below.min + below.max) / 2.f);
     },
     "panel/close"},
    {{"AClearCoverOverTheScreen"},
     "UI/UI_Popup_CheckIn",
     [] {
         auto& cover = static_cast<RectTransform&>(
             UIManager::Instance()->ActiveView()->node().Adopt(std::make_unique<RectTransform>()));
         // A visible image over the whole screen would pass as a scrim; alpha 0 denies the cover
         // that excuse.
         cover.Add<engine::Image>().color = {0, 0, 0, 0};
         cover.Add<engine::Button>();
     },
     "panel/btnCheckIn"},
    {{"ATextCutByAMask"},
     "UI/UI_Popup_CheckIn",
     [] {
         Part("content/panel/balances").Add<engine::Mask>();
         RectTransform& coins = Part("content/panel/balances/coins/txtCoins");
         // The text moves together with its box and so still fits it. That matters because
         // CheckText reports a misfit before it looks for a cutting mask.
         coins.anchoredPosition.y += coins.Height() / 2;
     },
     "txtCoins"},
    {{"AnOverlongTextInAScrollView"},
     "UI/UI_Invite",
     RunOn("scroll/content/hero/heading", "邀请好友一起抓娃娃邀请好友一起抓娃娃邀请好友一起抓娃娃"),
     "hero/heading"},
};

class LayoutFaultsFound : public AppTest, public testing::WithParamInterface<Break> {
protected:
    LayoutFaultsFound() : AppTest({540, 1200}) {}
};

TEST_P(LayoutFaultsFound, OnAScreenBrokenOnPurpose) {
    SignIn();
    ASSERT_TRUE(UIManager::Instance()->OpenView(GetParam().view));
    Wait(1);
    // A fault that was there before the break could satisfy the last expectation by itself.
    ASSERT_THAT(LayoutFaults(), testing::IsEmpty());
    GetParam().apply();
    Wait(0.1);
    // Other faults may come along, since one break can upset several nodes.
    EXPECT_THAT(LayoutFaults(), testing::Contains(testing::HasSubstr(GetParam().named)));
}

INSTANTIATE_TEST_SUITE_P(Breaks, LayoutFaultsFound, testing::ValuesIn(kBreaks), ByName());

}  // namespace
}  // namespace morvelle
