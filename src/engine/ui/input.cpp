/*
 * Posted events wait until the frame begins and are then handled in order, each going to the
 * focused text receiver, the pointer router or the key states. Pressed and released marks last one
 * frame, held ones until the key goes up.
 */
#include "engine/ui/input.h"

namespace engine {

void Input::SetFocus(Component* receiver) {
    if (focus_ == receiver) return;
    TextReceiver* previous = Focus();
    // Changes before the old receiver is told, so a `SetFocus(nullptr)` from its handler cannot
    // notify it again.
    focus_ = receiver;
    if (previous) previous->OnFocusLost();
}

TextReceiver* Input::Focus() const {
    return focus_ && focus_->IsActiveAndEnabled() ? dynamic_cast<TextReceiver*>(focus_.Get()) : nullptr;
}

void Input::OnBeginFrame() {
    pressed_.reset();
    released_.reset();
    // Takes the list away first, so events posted by a handler wait for the next frame.
    for (const Posted& posted : std::exchange(posted_, {})) {
        Guarded([&] { std::visit([this](const auto& event) { Take(event); }, posted); });
    }
}

void Input::Take(const PointerDown& event) {
    const Node* touched = HitTest(event.position);
    // A touch inside the focused field keeps its focus; any other ends the edit before the press
    // is delivered.
    if (focus_ && !(touched && touched->IsWithin(focus_->node()))) SetFocus(nullptr);
    router_.Press(event.position);
}

void Input::Take(const KeyDown& event) {
    if (TextReceiver* receiver = Focus(); receiver && event.key != Key::Back)
        return receiver->OnKey(event.key);
    held_[Index(event.key)] = pressed_[Index(event.key)] = true;
}

void Input::Take(const KeyUp& event) {
    held_[Index(event.key)] = false;
    // An intercepted back key is no longer held, but is not reported as released.
    if (event.key == Key::Back && backKeyInterceptor.IsAlive()) return backKeyInterceptor();
    released_[Index(event.key)] = true;
}

void Input::Take(const Typed& event) {
    if (TextReceiver* receiver = Focus()) receiver->OnText(event.text);
}

void Input::Take(const Composing& event) {
    if (TextReceiver* receiver = Focus()) receiver->OnComposition(event.text);
}

}  // namespace engine
