#pragma once

#include "engine/ui/button.h"

namespace engine {

/// Hands the touches that land on it to `target`, which sinks and clicks as if touched itself. So a label
/// that lies beside its button rather than within it, as one must beside a knob that turns, works as the
/// button does.
class PressRelay : public Widget, public PressHandler {
    COMPONENT(PressRelay, Widget)
public:
    Handle<Button> target;

    void OnPointerDown(const Pointer& pointer) override;
    void OnPointerUp(const Pointer& pointer) override;
    void OnClick(const Pointer& pointer) override;
    bool HoldsPointer() const override;

private:
    /// The target while it could take a touch of its own.
    Button* Reachable() const;

    /// Whether the press under way was handed to the target, which alone may then be clicked.
    bool handed_ = false;
};

}  // namespace engine
