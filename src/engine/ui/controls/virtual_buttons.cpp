/*
 * Touches and keys are merged into one held state per name, which game code polls and the
 * on-screen buttons read back each frame to look pressed. Names, keys and states share one index,
 * so their order must agree.
 */
#include "engine/ui/controls/virtual_buttons.h"

#include <algorithm>

#include "engine/core/describe.h"

namespace engine {

DESCRIBE(VirtualButton, FIELDS(button))

namespace {

constexpr std::array<std::string_view, 5> kNames{"Up", "Right", "Down", "Left", "Go"};
constexpr std::array kKeys{Key::Up, Key::Right, Key::Down, Key::Left, Key::Space};

size_t IndexOf(std::string_view name) {
    const auto found = std::ranges::find(kNames, name);
    if (found == kNames.end()) throw std::logic_error(fmt::format("there is no virtual button \"{}\"", name));
    return found - kNames.begin();
}

}  // namespace

bool VirtualInput::IsHeld(std::string_view name) const {
    const size_t index = IndexOf(name);
    const State& state = states_[index];
    // The frame number keeps a touch that began and ended before this query visible for the rest
    // of its frame.
    if (state.touched || state.touchFrame == Time().frame) return true;
    // Keys do not count while a text has the focus or something intercepts the back key; touches
    // still do.
    const bool keyboardIsTaken = input_.Focus() || input_.backKeyInterceptor.IsAlive();
    return input_.IsHeld(kKeys[index]) && !state.keyIgnored && !keyboardIsTaken;
}

void VirtualInput::Release(std::string_view name) {
    const size_t index = IndexOf(name);
    const Key key = kKeys[index];
    // Clears the touch as well, and ignores the key only if it is down now.
    states_[index] = {.keyIgnored = input_.IsHeld(key)};
}

void VirtualInput::SetTouched(std::string_view name, bool touched) {
    State& state = states_[IndexOf(name)];
    state.touched = touched;
    if (touched) state.touchFrame = Time().frame;
}

void VirtualInput::OnBeginFrame() {
    for (size_t i = 0; i < states_.size(); ++i) {
        // `WasReleased` catches a key let go and pressed again within one frame, which is a new
        // press although it reads as held.
        if (!input_.IsHeld(kKeys[i]) || input_.WasReleased(kKeys[i])) states_[i].keyIgnored = false;
    }
}

void VirtualButton::SetTouched(bool touched) {
    // Passes on changes only, so after a `Release` the same finger cannot take hold again.
    if (std::exchange(touched_, touched) != touched) Use<VirtualInput>().SetTouched(button, touched);
}

void VirtualButton::OnUpdate() {
    // Calls the base versions, since the overrides would record a touch for a mere key.
    Use<VirtualInput>().IsHeld(button) ? Button::OnPointerDown({}) : Button::OnPointerUp({});
    Button::OnUpdate();
}

void VirtualButton::OnDisable() {
    SetTouched(false);
    Button::OnDisable();
}

}  // namespace engine
