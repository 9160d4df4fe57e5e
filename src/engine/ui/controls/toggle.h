#pragma once

#include "engine/ui/button.h"

namespace engine {

/// A button that a tap turns on and off. Its children `checkmark` and `offMark` show in the one state each.
class Toggle : public Button {
    COMPONENT(Toggle, Button)
public:
    Handle<Node> checkmark;
    Handle<Node> offMark;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    /// Raises `onValueChanged` when that is a change, after turning the rest of its group off.
    void SetOn(bool on);

    void OnClick(const Pointer& pointer) override;

protected:
    void OnCreate() override { ShowState(); }

private:
    void ShowState();

    bool isOn = false;
};

/// Of the toggles at or below it at most one is on.
class ToggleGroup : public Component {
    COMPONENT(ToggleGroup, Component)
public:
    /// Whether a tap may turn off the one that is on. Code always may.
    bool allowSwitchOff = false;
};

}  // namespace engine
