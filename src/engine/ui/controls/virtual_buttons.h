#pragma once

#include <array>

#include "engine/ui/button.h"
#include "engine/ui/input.h"

namespace engine {

/// The five named buttons of the game pad: "Up", "Right", "Down", "Left" and "Go". A `VirtualButton` on the
/// screen holds one down; so do the arrow keys and the space bar. An unknown name throws.
///
///     if (Use<VirtualInput>().IsHeld("Go")) Drop();
class VirtualInput : public System {
public:
    /// Also true in the one frame of a press that was over before the frame began.
    bool IsHeld(std::string_view name) const;
    /// Lets go at once. A finger or key that is still down must press again.
    void Release(std::string_view name);
    void SetTouched(std::string_view name, bool touched);

    void OnBeginFrame() override;

private:
    struct State {
        bool touched = false;
        std::int64_t touchFrame = -1;
        bool keyIgnored = false;
    };

    Input& input_ = Use<Input>();  ///< Made first, so that it has its turn first in a frame.
    std::array<State, 5> states_;
};

/// Holds the named `button` of the game pad down while a finger is on it. It also sinks for the key.
class VirtualButton : public Button {
    COMPONENT(VirtualButton, Button)
public:
    std::string button;

    void OnPointerDown(const Pointer&) override { SetTouched(interactable); }
    void OnPointerUp(const Pointer&) override { SetTouched(false); }
    bool HoldsPointer() const override { return true; }

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void SetTouched(bool touched);

    bool touched_ = false;
};

}  // namespace engine
