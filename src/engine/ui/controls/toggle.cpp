/*
 * A tap or a call goes through `SetOn`, which updates the marks, turns off the others of the
 * nearest group and only then raises its own event.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/core/describe.h"

namespace engine {

DESCRIBE(Toggle, FIELDS(isOn, checkmark, offMark, onValueChanged), ACTIONS(SetOn))
DESCRIBE(ToggleGroup, FIELDS(allowSwitchOff))

void Toggle::SetOn(bool on) {
    if (std::exchange(isOn, on) == on) return;
    ShowState();
    if (auto* group = node().GetInParents<ToggleGroup>(); group && on) {
        for (Toggle* other : group->node().GetAllInChildren<Toggle>(true)) {
            // A toggle in a nested group answers to that group alone. The inner call passes false,
            // so it does not go through the group again.
            if (other != this && other->node().GetInParents<ToggleGroup>() == group) other->SetOn(false);
        }
    }
    onValueChanged.Raise(on);
}

void Toggle::OnClick(const Pointer& pointer) {
    if (!interactable) return;
    const auto* group = node().GetInParents<ToggleGroup>();
    // A tap that may not switch the toggle off still counts as a click below.
    if (!isOn || !group || group->allowSwitchOff) SetOn(!isOn);
    Button::OnClick(pointer);
}

void Toggle::ShowState() {
    if (checkmark) checkmark->SetActive(isOn);
    if (offMark) offMark->SetActive(!isOn);
}

}  // namespace engine
