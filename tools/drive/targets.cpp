/*
 * Finds what a script or the random player can act on, by walking the node trees of the canvases
 * on screen. Collect gathers rectangles in drawing order, and VisibleRects turns that round so
 * that the first match in FindTarget is the topmost one. The remaining functions take a found node
 * on to a touch: scroll it into view, choose the point, and judge whether the node that was hit
 * stands for the one meant. The pointers are borrowed from the scene and hold only while their
 * nodes live.
 */
#include "drive/targets.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace drive {
namespace {

using engine::Box;
using engine::Node;
using engine::RectTransform;

/// Opacity and clip that a node inherits from above.
struct Seen {
    // The product of the group opacities so far: groups of 0.5 and 0.1 give 0.05, which still
    // counts as seen.
    float alpha = 1;
    Box clip;
};

Box ScreenBox() {
    return {engine::Vec2(0), engine::Engine::Get().screenSize};
}

// Starts at the parent, so a scroll view does not count as being inside itself.
bool InsideScrollView(const Node& node) {
    for (const Node* above = node.Parent(); above; above = above->Parent()) {
        if (above->Get<engine::ScrollRect>()) return true;
    }
    return false;
}

// Adds a node before its children, and siblings in order, which is the order they are drawn in.
// `seen` is passed by value, so what one branch narrows does not reach its siblings.
void Collect(Node& node, Seen seen, std::vector<RectTransform*>& found) {
    RectTransform* rect = node.AsRect();
    // Returning here drops the whole subtree, as does the opacity test below.
    if (!rect || !node.IsActive()) return;
    if (const auto* group = node.Get<engine::CanvasGroup>()) seen.alpha *= group->alpha;
    if (seen.alpha <= 0.01f) return;
    const Box box = rect->WorldBox();
    // What a scroll view hides, a tap scrolls to.
    if (!box.IsEmpty() && (!box.Intersect(seen.clip).IsEmpty() || InsideScrollView(node)))
        found.push_back(rect);
    // Narrowed after the node itself was tested, as a mask clips what lies below it. Within a
    // scroll view the clip is not consulted, so masks there need not narrow it.
    if (const auto* mask = node.Get<engine::Mask>(); mask && mask->IsEnabled() && !InsideScrollView(node))
        seen.clip = seen.clip.Intersect(box);
    for (Node* child : node.Children()) Collect(*child, seen, found);
}

bool HasText(const RectTransform& rect, std::string_view wanted) {
    const auto* text = rect.Get<engine::Text>();
    return text && text->IsEnabled() && text->text == wanted;
}

}  // namespace

std::vector<RectTransform*> VisibleRects() {
    std::vector<RectTransform*> found;
    for (engine::Canvas* canvas : engine::Canvas::OnScreen())
        Collect(canvas->node(), {1, ScreenBox()}, found);
    std::ranges::reverse(found);
    return found;
}

// The whole string is tried first, so a label such as "1/2" is found by its text before the slash
// is taken as a separator.
RectTransform* FindTarget(std::string_view target) {
    const std::vector<RectTransform*> rects = VisibleRects();
    for (RectTransform* rect : rects) {
        if (rect->name == target || HasText(*rect, target)) return rect;
    }
    // "row/btnEdit" tells apart the buttons that every row of a list has.
    const size_t slash = target.find('/');
    if (slash == std::string_view::npos) return nullptr;
    // Splits at the first slash, so the outer part has none and the recursion ends there. "a/b/c"
    // looks for "b/c", as one name or text, within "a".
    const RectTransform* outer = FindTarget(target.substr(0, slash));
    if (!outer) return nullptr;
    const std::string_view inner = target.substr(slash + 1);
    for (RectTransform* rect : rects) {
        if ((rect->name == inner || HasText(*rect, inner)) && rect->IsWithin(*outer)) return rect;
    }
    return nullptr;
}

std::vector<std::string> VisibleTexts() {
    std::vector<std::string> texts;
    auto rects = VisibleRects();
    // Back to drawing order, undoing the reversal in VisibleRects.
    std::ranges::reverse(rects);
    for (const RectTransform* rect : rects) {
        const auto* text = rect->Get<engine::Text>();
        if (text && text->IsEnabled() && !text->text.empty()) texts.push_back(text->text);
    }
    return texts;
}

void RevealInScrollViews(RectTransform& node) {
    for (Node* above = node.Parent(); above; above = above->Parent()) {
        if (auto* scroll = above->Get<engine::ScrollRect>()) {
            scroll->Reveal(node);
            // Laid out before going further up, so that an outer scroll view works from where the
            // inner one has put the node.
            engine::LayOut(*above);
        }
    }
}

const Node* PressedBy(const Node& node) {
    for (const Node* above = &node; above; above = above->Parent()) {
        for (const auto& component : above->Components()) {
            // Handlers are told by their base class, so any component type that derives from it
            // counts.
            if (dynamic_cast<const engine::PressHandler*>(component.get())) return above;
        }
    }
    return nullptr;
}

bool TouchReaches(const Node& hit, const Node& target) {
    if (hit.IsWithin(target) || target.IsWithin(hit)) return true;
    const Node* pressed = PressedBy(hit);
    // Without the null check, two nodes that press nothing would count as pressing the same thing.
    return pressed && pressed == PressedBy(target);
}

// For a box from x 0 to 100 under a mask from 40 to 200, the shared part is 40 to 100 and the
// point lies at 70. A node scrolled out of view shares nothing with its mask, so call
// RevealInScrollViews first.
engine::Vec2 TouchPoint(const RectTransform& node) {
    Box box = node.WorldBox().Intersect(ScreenBox());
    for (const Node* above = node.Parent(); above; above = above->Parent()) {
        const auto* mask = above->Get<engine::Mask>();
        if (mask && mask->IsEnabled() && above->AsRect()) box = box.Intersect(above->AsRect()->WorldBox());
    }
    return box.Center();
}

}  // namespace drive
