/*
 * Connects a view's events to its overridable hooks and supplies the default slide, in which the
 * view below moves along. `UIManager` stacks a view before playing its open animation, because the
 * slide looks up its neighbour on the stack. On closing, the completion callback is what destroys
 * the view and unstacks it, so an animation that never calls it leaves the view closing for good.
 */
#include "frame/ui_view_base.h"

#include "engine/core/describe.h"
#include "engine/ui/image.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"

namespace morvelle {
namespace {

constexpr float kSlideDistance = 1080;
constexpr float kSlideSeconds = 0.4f;

}  // namespace

DESCRIBE(UIViewBase,
         FIELDS(onOpenViewBefore, onOpenViewAfter, onCloseViewBefore, onCloseViewAfter,
                onOpenViewBeforeWithArgs, onOpenViewAfterWithArgs),
         ACTIONS(Back, Close))

void UIViewBase::OnCreate() {
    // The open hooks have two overloads each, and a lambda picks the right one; the close hooks
    // have a single form and are bound directly.
    onOpenViewBefore.Listen({this, [this] { OnOpenViewBefore(); }});
    onOpenViewAfter.Listen({this, [this] { OnOpenViewAfter(); }});
    onCloseViewBefore.Listen({this, &UIViewBase::OnCloseViewBefore});
    onCloseViewAfter.Listen({this, &UIViewBase::OnCloseViewAfter});
    onOpenViewBeforeWithArgs.Listen({this, [this](const std::any& args) { OnOpenViewBefore(args); }});
    onOpenViewAfterWithArgs.Listen({this, [this](const std::any& args) { OnOpenViewAfter(args); }});
}

void UIViewBase::OnDestroy() {
    if (UIRoot::HasInstance()) UIRoot::Instance()->ReleaseBusy(*this);
}

namespace {

/// Whether the rectangle spans its parent, wherever it is moved to.
bool Spans(const RectTransform& box) {
    // Position is left out on purpose of the test, so a screen in the middle of a slide still
    // counts; `HasGround` checks the position of the image itself.
    return box.anchorMin == Vec2(0) && box.anchorMax == Vec2(1) && box.sizeDelta == Vec2(0);
}

}  // namespace

bool UIViewBase::HasGround() const {
    const std::vector<Node*> children = node().Children();
    if (children.empty() || !Spans(rectTransform())) return false;
    const Node& first = *children.front();
    const auto* ground = first.Get<Image>();
    // A sprite could have transparent parts, and rounded corners would let the screen beneath show
    // through, so either rules the image out.
    return ground && ground->IsEnabled() && first.IsActiveInScene() && !ground->sprite &&
           ground->color.a >= 1 && ground->radius == Vec4(0) && Spans(*first.AsRect()) &&
           first.AsRect()->anchoredPosition == Vec2(0);
}

void UIViewBase::SetBusy(bool busy) {
    UIRoot::Instance()->SetBusy(busy, this);
}

void UIViewBase::PlayOpenAnimation(Callback<> onCompleteCallback) {
    // A view that is sliding out is left to finish.
    if (UIViewBase* below = UIManager::Instance()->ViewBelow(*this); below && !below->IsClosing()) {
        tweenerOfPreviousView = TweenLocalX(below->node(), -kSlideDistance, kSlideSeconds)
                                    .OnComplete({below, [below] { below->SetActive(false); }});
    }
    // `From()` makes the distance the starting point: the view travels from x = 1080 to the place
    // where it was mounted.
    tweenerOfActiveView =
        TweenLocalX(node(), kSlideDistance, kSlideSeconds).From().OnComplete(std::move(onCompleteCallback));
}

void UIViewBase::PlayCloseAnimation(Callback<> onCompleteCallback) {
    // Must come first: an open slide still running would hide the view below on completion, just
    // as it is being uncovered, and would pull at the same positions as the new tweens.
    tweenerOfPreviousView.Kill();
    tweenerOfActiveView.Kill();
    if (UIViewBase* below = UIManager::Instance()->ViewBelow(*this)) {
        below->SetActive(true);
        TweenLocalX(below->node(), 0, kSlideSeconds);
    }
    TweenLocalX(node(), kSlideDistance, kSlideSeconds).OnComplete(std::move(onCompleteCallback));
}

void UIViewBase::Back(bool playAnimation) {
    const UIManager& stack = *UIManager::Instance();
    if (stack.ViewsCount() < 2) return;
    const UIViewBase& top = *stack.ActiveView();
    // Two stacked views are certain here, so neither pointer is null. The view below is checked
    // too, since it may still be in its own open slide when another was opened over it.
    if (top.transitioning() || top.IsClosing() || stack.PreviousView()->transitioning()) return;
    Close(playAnimation);
}

void UIViewBase::Close(bool playAnimation) {
    UIManager::Instance()->CloseView(this, playAnimation);
}

}  // namespace morvelle
