#include "engine/ui/controls/press_relay.h"

#include <utility>

#include "engine/core/describe.h"

namespace engine {

DESCRIBE(PressRelay, FIELDS(target))

Button* PressRelay::Reachable() const {
    return target && target->IsActiveAndEnabled() ? target.Get() : nullptr;
}

void PressRelay::OnPointerDown(const Pointer& pointer) {
    Button* button = Reachable();
    handed_ = button != nullptr;
    if (button) button->OnPointerDown(pointer);
}

void PressRelay::OnPointerUp(const Pointer& pointer) {
    if (target) target->OnPointerUp(pointer);
}

void PressRelay::OnClick(const Pointer& pointer) {
    // Only a press that the target took, as a press on the target itself must have been.
    if (Button* button = Reachable(); button && std::exchange(handed_, false)) button->OnClick(pointer);
}

bool PressRelay::HoldsPointer() const {
    const Button* button = Reachable();
    return button && button->HoldsPointer();
}

}  // namespace engine
