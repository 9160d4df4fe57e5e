#pragma once

#include "engine/ui/input.h"
#include "support/engine_test.h"

namespace engine {

/// Shows the template Test/Gallery, at one pixel a unit, and works it with a finger and a keyboard.
class GalleryTest : public EngineTest {
protected:
    GalleryTest();

    RectTransform& Rect(std::string_view name);
    template <class T>
    T& The(std::string_view name) {
        return *Handle(Rect(name).Get<T>());
    }

    /// Posts the event and runs a frame.
    void Send(Input::Posted event);
    void Type(std::string text) { Send(Input::Typed{std::move(text)}); }
    void Hit(Key key);

    /// Puts the finger on the middle of a node.
    void Touch(std::string_view name);
    void Move(Vec2 by, int frames = 10);
    void Lift() { Send(Input::PointerUp{finger}); }
    void Tap(std::string_view name);
    /// Lets go at full speed.
    void Throw(std::string_view name, Vec2 by, int frames = 6);
    /// Rests before it lets go.
    void Drag(std::string_view name, Vec2 by);

    Vec2 finger{0};
};

}  // namespace engine
