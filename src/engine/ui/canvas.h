#pragma once

#include "engine/ui/widget.h"

namespace engine {

/// The root of a tree of UI, directly under the scene. It spans the screen, and scales so that world space is
/// pixels.
class Canvas : public Widget {
    COMPONENT(Canvas, Widget)
public:
    int order = 0;  ///< A higher one is drawn on top.
    /// Never shown and never touched: it is only drawn by `Renderer::Capture`.
    bool offscreen = false;

    /// Pixels per canvas unit.
    float Scale() const { return node().localScale.x; }
    void FitTo(Vec2 pixels);

    /// The canvases on the screen, bottom first.
    static std::vector<Canvas*> OnScreen();

protected:
    void OnEnable() override;
};

/// Sizes its canvas's units so that the reference size matches the screen's width (0) or height (1).
class CanvasScaler : public Widget {
    COMPONENT(CanvasScaler, Widget)
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
};

/// Fades everything below it, and can let touches pass through it.
class CanvasGroup : public Widget {
    COMPONENT(CanvasGroup, Widget)
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    /// Whether what lies within takes touches as presses, clicks and drags. A group that does not still keeps
    /// the touches that land on it from what lies beneath, as long as it blocks raycasts.
    bool interactable = true;
};

/// Hides whatever of its subtree lies outside its rectangle, from the eye and from the finger.
class Mask : public Widget {
    COMPONENT(Mask, Widget)
};

}  // namespace engine
