/*
 * Eases a press into a value from 0 to 1 that blends the tint, and passes clicks on only while
 * interactable.
 */
#include "engine/ui/button.h"

#include "engine/core/describe.h"
#include "engine/core/engine.h"

namespace engine {

DESCRIBE(Button, FIELDS(interactable, pressedScale, pressedTint, disabledAlpha, onClick))

Color Button::ShownTint() const {
    return interactable ? Lerp(Color{}, pressedTint, sunk_) : Color{}.WithAlpha(disabledAlpha);
}

void Button::OnClick(const Pointer&) {
    if (interactable) onClick.Raise();
}

void Button::OnUpdate() {
    constexpr float kSinkSeconds = 0.05f, kRiseSeconds = 0.12f;
    // Pressed, 0.025 s adds 0.5; released, 0.03 s takes off 0.25.
    sunk_ = glm::clamp(sunk_ + Time().delta / (pressed_ ? kSinkSeconds : -kRiseSeconds), 0.f, 1.f);
}

void Button::OnDisable() {
    pressed_ = false;
    sunk_ = 0;
}

}  // namespace engine
