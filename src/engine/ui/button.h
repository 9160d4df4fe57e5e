#pragma once

#include "engine/ui/widget.h"

namespace engine {

/// Takes clicks anywhere in its rectangle. It sinks and darkens under the finger and pales when disabled.
class Button : public Widget, public PressHandler {
    COMPONENT(Button, Widget)
public:
    bool interactable = true;
    float pressedScale = 0.95f;
    Color pressedTint{0.92f, 0.9f, 0.92f, 1};
    float disabledAlpha = 0.55f;
    Event<> onClick;

    /// How its subtree is drawn at the moment.
    float ShownScale() const { return Lerp(1.f, pressedScale, sunk_); }
    Color ShownTint() const;

    void OnPointerDown(const Pointer&) override { pressed_ = interactable; }
    void OnPointerUp(const Pointer&) override { pressed_ = false; }
    void OnClick(const Pointer&) override;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    bool pressed_ = false;
    float sunk_ = 0;  ///< From 0 at rest to 1 fully pressed.
};

}  // namespace engine
