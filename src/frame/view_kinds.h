#pragma once

#include "frame/ui_view_base.h"

namespace engine {
class Image;
}

// Bases for the views that do not slide. The view below them stays visible.
namespace morvelle {

/// Appears and goes at once.
class StillView : public UIViewBase {
    COMPONENT(StillView, UIViewBase)

public:
    void PlayOpenAnimation(Callback<> onCompleteCallback) override { onCompleteCallback(); }
    void PlayCloseAnimation(Callback<> onCompleteCallback) override { onCompleteCallback(); }
};

/// Lets a panel spring from a fifth of its size to its resting scale.
Tween PopIn(Node& panel);

/// A still view whose panel, the first child of `content`, pops in.
class PopupView : public StillView {
    COMPONENT(PopupView, StillView)

public:
    Handle<Node> content;

    void PlayOpenAnimation(Callback<> onCompleteCallback) override;
};

/// A sheet that rises from the bottom edge over a dimming mask. The template places `options` as it looks
/// when open (`bottom="0"` and a height).
class SheetView : public UIViewBase {
    COMPONENT(SheetView, UIViewBase)

public:
    Handle<Image> mask;
    Handle<RectTransform> options;

    void PlayOpenAnimation(Callback<> onCompleteCallback) override;
    void PlayCloseAnimation(Callback<> onCompleteCallback) override;

private:
    void Play(Tween fade, float pivotY, Callback<> onCompleteCallback);

    Tween sequence;
};

}  // namespace morvelle
