#pragma once

#include "engine/ui/widget.h"

namespace engine {

/// The node of the topmost graphic that takes touches at that pixel, or null.
Node* HitTest(Vec2 position);

/// Turns one pointer's downs, moves and ups into presses, clicks and drags.
class PointerRouter {
public:
    void Press(Vec2 position);
    void Move(Vec2 position);
    void Release(Vec2 position);
    void Scroll(Vec2 position, Vec2 notches);

private:
    void TryBeginDrag();

    Pointer pointer_;
    Handle<Node> touched_;  ///< Empty while no finger is down.
    Handle<Node> pressed_;
    Handle<Node> dragged_;
};

}  // namespace engine
