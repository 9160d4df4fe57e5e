#pragma once

#include "engine/core/component.h"
#include "engine/core/rect_transform.h"

namespace engine {

/// A component that lives on a UI rectangle.
class Widget : public Component {
    COMPONENT(Widget, Component)
public:
    static constexpr bool kNeedsRect = true;
};

/// The finger, or the mouse. Positions are in pixels from the lower-left corner; `Node::ToLocal` converts
/// them.
struct Pointer {
    Vec2 position{0};
    Vec2 pressPosition{0};
    Vec2 delta{0};  ///< Since the last drag event.
};

// A touch hits the topmost graphic under it, and goes to the nearest node at or above that graphic with an
// enabled component of the right kind below. All such components of that node hear it.

class PressHandler {
public:
    virtual void OnPointerDown(const Pointer&) {}
    /// Also when a drag takes the touch over.
    virtual void OnPointerUp(const Pointer&) {}
    virtual void OnClick(const Pointer&) {}
    /// True keeps the touch from turning into a drag, as a game control wants.
    virtual bool HoldsPointer() const { return false; }

protected:
    ~PressHandler() = default;
};

class DragHandler {
public:
    /// Asked once the finger has moved by `direction`; if no handler of a node wants it, the next node up is
    /// asked.
    virtual bool WantsDrag(Vec2 /*direction*/) const { return true; }
    /// A finger has landed somewhere within. True catches the touch, so that it presses nothing.
    virtual bool CatchesTouch() { return false; }
    virtual void OnBeginDrag(const Pointer&) {}
    virtual void OnDrag(const Pointer&) {}
    virtual void OnEndDrag(const Pointer&) {}

protected:
    ~DragHandler() = default;
};

class WheelHandler {
public:
    /// In notches, y away from the player. False passes it on upward.
    virtual bool OnWheel(Vec2 notches) = 0;

protected:
    ~WheelHandler() = default;
};

/// Takes part in each frame's layout: first all widths (axis 0), then all heights (axis 1), parents first.
class LayoutController {
public:
    virtual void Arrange(int /*axis*/) {}

protected:
    ~LayoutController() = default;
};

/// Lays a subtree out now, for code that needs the sizes before the frame's own pass.
void LayOut(Node& root);

}  // namespace engine
