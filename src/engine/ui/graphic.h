#pragma once

#include "engine/ui/widget.h"

namespace engine {

class Painter;

/// Something drawn in a rectangle. Its fields are read afresh each frame, so code simply assigns them.
class Graphic : public Widget {
    COMPONENT(Graphic, Widget)
public:
    Color color;
    /// Whether it takes touches, and so keeps them from what lies behind it.
    bool raycastTarget = true;

    /// `box` is the rectangle in its own space.
    virtual void Paint(Painter& painter, const Box& box) = 0;
};

}  // namespace engine
