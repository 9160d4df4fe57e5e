#include "support/layout_faults.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "drive/targets.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/scroll/scroll_rect.h"
#include "engine/ui/text.h"
#include "frame/ui_manager.h"
#include "support/shots.h"

namespace morvelle {
namespace {

using engine::RectTransform;
using engine::Text;

/// Slack for rounding in the text's measure, in canvas units.
constexpr float kSlack = 1;

bool InsideScrollView(const engine::Node& node) {
    for (const engine::Node* above = node.Parent(); above; above = above->Parent()) {
        if (above->Get<engine::ScrollRect>()) return true;
    }
    return false;
}

bool OnScreen(const engine::Box& box) {
    const engine::Vec2 screen = engine::Engine::Get().screenSize;
    return box.min.x >= -0.5f && box.min.y >= -0.5f && box.max.x <= screen.x + 0.5f &&
           box.max.y <= screen.y + 0.5f;
}

/// The path of names from the canvas down, which tells a node apart in a message.
std::string PathOf(const engine::Node& node) {
    std::string path = node.name;
    for (const engine::Node* above = node.Parent(); above && above->Parent(); above = above->Parent())
        path = above->name + "/" + path;
    return path;
}

/// Whether the text's ink fits the rectangle that it is drawn in, the way its overflow lays it out: a text
/// that runs on must be narrow enough, a wrapped one low enough, and one line must be no taller than the box.
/// Shrinking and cutting with "…" fit the width by themselves.
std::string TextMisfit(const Text& text) {
    const engine::Vec2 size = text.rect().Size();
    if (text.overflow == Text::Overflow::Run && text.PreferredWidth() > size.x + kSlack)
        return fmt::format("is {:.0f} wide in a box of {:.0f}", text.PreferredWidth(), size.x);
    // The last line's spacing below it is air, not ink.
    const float inkHeight = text.PreferredHeight() - (text.lineSpacing - 1) * text.fontSize;
    if (inkHeight > size.y + kSlack)
        return fmt::format("is {:.0f} high in a box of {:.0f}", inkHeight, size.y);
    return {};
}

bool Holds(const engine::Box& outer, const engine::Box& inner);

/// The mask above the text, other than a scroll view's, that cuts some of its box off.
const engine::Node* MaskCutting(const RectTransform& rect) {
    for (const engine::Node* above = rect.Parent(); above; above = above->Parent()) {
        if (!above->Get<engine::Mask>() || above->Get<engine::ScrollRect>() || !above->AsRect()) continue;
        if (!Holds(above->AsRect()->WorldBox(), rect.WorldBox())) return above;
    }
    return nullptr;
}

/// A text in a scroll view must fit its box as well, though the player scrolls to it.
void CheckText(const RectTransform& rect, std::vector<std::string>& faults) {
    const auto* text = rect.Get<Text>();
    if (!text || !text->IsEnabled() || text->text.empty() || text->color.a <= 0) return;
    if (std::string misfit = TextMisfit(*text); !misfit.empty())
        faults.push_back(fmt::format("the text '{}' of {} {}", text->text, PathOf(rect), misfit));
    else if (const engine::Node* mask = MaskCutting(rect))
        faults.push_back(fmt::format("the text '{}' of {} is cut by the mask of {}", text->text, PathOf(rect),
                                     PathOf(*mask)));
    else if (!InsideScrollView(rect) && !OnScreen(rect.WorldBox()))
        faults.push_back(fmt::format("the text '{}' of {} runs off the screen", text->text, PathOf(rect)));
}

bool TakesTouches(const RectTransform& rect) {
    return drive::PressedBy(rect) == &rect;
}

bool Holds(const engine::Box& outer, const engine::Box& inner) {
    constexpr float kPixel = 0.5f;
    return inner.min.x >= outer.min.x - kPixel && inner.min.y >= outer.min.y - kPixel &&
           inner.max.x <= outer.max.x + kPixel && inner.max.y <= outer.max.y + kPixel;
}

/// A cover that the player sees over the whole screen, as a popup's scrim.
bool IsScrim(const RectTransform& cover) {
    const auto* image = cover.Get<engine::Image>();
    const engine::Vec2 screen = engine::Engine::Get().screenSize;
    return image && image->color.a > 0 && Holds(cover.WorldBox(), engine::Box{{0, 0}, screen});
}

/// Whether what lies on top of a thing that takes touches covers it by a fault: a scrim over all of the
/// screen and the things that stand on a backdrop cover it on purpose, but something that half overlaps it
/// does not, nor another thing that hides all of it, nor a cover that the player cannot see.
bool CoversByFault(const engine::Node& cover, const RectTransform& target) {
    const RectTransform* coverRect = cover.AsRect();
    if (!coverRect) return true;
    if (Holds(target.WorldBox(), coverRect->WorldBox())) return false;
    return !Holds(coverRect->WorldBox(), target.WorldBox()) || !IsScrim(*coverRect);
}

/// The middle of the part of it that a finger can reach, and four points halfway from there to its corners.
std::vector<engine::Vec2> TouchPoints(const RectTransform& rect) {
    const engine::Vec2 middle = drive::TouchPoint(rect);
    const engine::Vec2 quarter = rect.WorldBox().Size() / 4.f;
    return {middle, middle + quarter, middle - quarter, middle + engine::Vec2(quarter.x, -quarter.y),
            middle + engine::Vec2(-quarter.x, quarter.y)};
}

void CheckTouch(const RectTransform& rect, std::vector<std::string>& faults) {
    if (!TakesTouches(rect) || InsideScrollView(rect)) return;
    if (!OnScreen(rect.WorldBox())) {
        faults.push_back(fmt::format("{} takes touches but runs off the screen", PathOf(rect)));
        return;
    }
    for (const engine::Vec2 point : TouchPoints(rect)) {
        const engine::Node* hit = engine::HitTest(point);
        if (hit && (drive::TouchReaches(*hit, rect) || !CoversByFault(*hit, rect))) continue;
        faults.push_back(fmt::format("{} takes touches but lies partly under {}", PathOf(rect),
                                     hit ? PathOf(*hit) : "nothing that takes touches"));
        return;
    }
}

}  // namespace

std::vector<std::string> LayoutFaults() {
    std::vector<std::string> faults;
    // The views beneath the top one are covered by it or were looked at when they were on top.
    const UIViewBase* topView = UIManager::Instance()->ActiveView();
    if (!topView) return faults;
    for (const RectTransform* rect : drive::VisibleRects()) {
        if (!rect->IsWithin(topView->node())) continue;
        CheckText(*rect, faults);
        CheckTouch(*rect, faults);
    }
    return faults;
}

void ExpectLaidOutWell(const std::string& screen) {
    engine::SaveShotIfAsked(screen);
    for (const std::string& fault : LayoutFaults()) ADD_FAILURE() << screen << ": " << fault;
}

}  // namespace morvelle
