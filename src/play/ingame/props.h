#pragma once

#include "engine/ui/widget.h"
#include "frame/prelude.h"

namespace engine {
class ScrollRect;
}

// Small behaviours that the crane screen's template and the claw scene carry.
namespace morvelle {

/// Gives its node a random orientation when it is created, so that a heap of props never looks stamped.
class RandomRotation : public Component {
    COMPONENT(RandomRotation, Component)
private:
    void OnCreate() override;
};

/// Turns its node once about its z axis every 20 seconds, for ever.
class SelfRotation : public Component {
    COMPONENT(SelfRotation, Component)
private:
    void OnStart() override;
};

/// Keeps the winners list still while the screen around it scrolls, so that one swipe moves one of them.
class ScrollViewInGame : public Component {
    COMPONENT(ScrollViewInGame, Component)
public:
    Handle<ScrollRect> scrollRectInGame;
    Handle<ScrollRect> scrollRectDollUser;
    float lastValueChangedTime = 0;

private:
    void OnStart() override;
    void OnUpdate() override;
};

/// Notes where the pointer was when a drag began.
class SimpleGesture : public Widget, public DragHandler {
    COMPONENT(SimpleGesture, Widget)
public:
    Vec2 m_dragStartPosition{0};

    void OnBeginDrag(const Pointer& pointer) override { m_dragStartPosition = pointer.position; }
};

}  // namespace morvelle
