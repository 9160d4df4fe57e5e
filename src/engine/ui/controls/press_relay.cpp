#include "engine/ui/controls/press_relay.h"

#include "engine/core/describe.h"

namespace engine {

DESCRIBE(PressRelay, FIELDS(target))

Button* PressRelay::Reachable() const {
    return target && target->IsActiveAndEnabled() ? target.Get() : nullptr;
}

void PressRelay::OnPointerDown(const Pointer& pointer) {
    if (Button* button = Reachable()) button->OnPointerDown(pointer);
}

void PressRelay::OnPointerUp(const Pointer& pointer) {
    if (target) target->OnPointerUp(pointer);
}

void PressRelay::OnClick(const Pointer& pointer) {
    if (Button* button = Reachable()) button->OnClick(pointer);
}

bool PressRelay::HoldsPointer() const {
    const Button* button = Reachable();
    return button && button->HoldsPointer();
}

}  // namespace engine
