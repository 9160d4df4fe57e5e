#pragma once

#include <any>

#include "engine/core/component.h"
#include "engine/core/tween.h"
#include "frame/prelude.h"

namespace morvelle {

using UIViewEvent = Event<>;
using UIViewEventWithArgs = Event<const std::any&>;

/// A screen or popup. `UIManager` raises its events, and it reacts in the hooks that it overrides. It slides
/// in from the right; view_kinds.h has the bases for views that come and go in other ways.
///
/// An override of `OnCreate` or `OnDestroy` calls this class's. Templates can wire `Back true` and
/// `Close true` to a button.
class UIViewBase : public Component {
    COMPONENT(UIViewBase, Component)

public:
    static constexpr bool kNeedsRect = true;

    UIViewEvent onOpenViewBefore;
    UIViewEvent onOpenViewAfter;
    UIViewEvent onCloseViewBefore;
    UIViewEvent onCloseViewAfter;
    UIViewEventWithArgs onOpenViewBeforeWithArgs;
    UIViewEventWithArgs onOpenViewAfterWithArgs;

    virtual void PlayOpenAnimation(Callback<> onCompleteCallback);
    virtual void PlayCloseAnimation(Callback<> onCompleteCallback);

    /// The player's wish to leave. It is dropped during a slide, and by the only view of the stack.
    virtual void Back(bool playAnimation);
    void Close(bool playAnimation);

    /// Sets `UIRoot`'s busy overlay. A view that is destroyed while the overlay is up on its behalf lowers
    /// it, since the answer that would have done so is dropped with the view.
    void SetBusy(bool busy);

    RectTransform& rectTransform() const { return rect(); }
    /// Whether the open slide is under way.
    bool transitioning() const { return tweenerOfPreviousView.IsActive() || tweenerOfActiveView.IsActive(); }
    /// Whether the close animation is under way. The view is still on the stack meanwhile.
    bool IsClosing() const { return closing_; }
    /// Whether it is as large as the screens' root and lies on a ground of its own, a plain opaque image as
    /// its first child that fills it, so that it hides what lies beneath it where it stands.
    bool HasGround() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

    virtual void OnShowView() {}
    virtual void OnHideView() {}
    // A view opened with an argument runs only the hooks that take one, any other view only the plain ones.
    virtual void OnOpenViewBefore() {}
    virtual void OnOpenViewAfter() {}
    virtual void OnOpenViewBefore(const std::any& /*args*/) {}
    virtual void OnOpenViewAfter(const std::any& /*args*/) {}
    virtual void OnCloseViewBefore() {}
    virtual void OnCloseViewAfter() {}

    Tween tweenerOfPreviousView;
    Tween tweenerOfActiveView;

private:
    friend class UIManager;

    bool closing_ = false;
};

}  // namespace morvelle
