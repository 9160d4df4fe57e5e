#pragma once

#include "engine/ui/widget.h"

namespace engine {

/// Where children go in the room that they leave over, along one axis.
enum class Placement { Start, Center, End };

/// Tells the layout group of the parent, or a size fitter, how to treat this rectangle.
class LayoutElement : public Component {
    COMPONENT(LayoutElement, Component)
public:
    static constexpr bool kNeedsRect = true;

    bool ignoreLayout = false;
    Vec2 minSize{0};
    Vec2 preferredSize{-1};  ///< Negative along an axis: no wish.
    /// This rectangle's share of the room that its row or column has left over.
    float flexible = 0;
};

/// Places the shown children of its rectangle, from the upper left.
class LayoutGroup : public Widget, public LayoutController {
    COMPONENT(LayoutGroup, Widget)
public:
    Vec4 padding{0};  ///< Left, right, top, bottom.
    Placement alignX = Placement::Start;
    Placement alignY = Placement::Start;

    /// The size along an axis (0 is x, 1 is y) that just holds the children.
    virtual float Preferred(int axis) const = 0;
    float PreferredHeight() const { return Preferred(1); }

    void Arrange(int axis) final;

protected:
    virtual void PlaceMembers(int axis) = 0;

    std::vector<RectTransform*> Members() const;
    float Padding(int axis) const { return padding[2 * axis] + padding[2 * axis + 1]; }
    /// The size within the padding.
    float Room(int axis) const { return rect().Size()[axis] - Padding(axis); }
    /// Where something of that size starts, from the left or the top.
    float Start(int axis, float size) const;
    static void Place(RectTransform& child, int axis, float start, float size);
};

/// Sizes its rectangle to what it holds: its layout group's children or its text.
class ContentSizeFitter : public Widget, public LayoutController {
    COMPONENT(ContentSizeFitter, Widget)
public:
    bool horizontal = false;
    bool vertical = true;

    bool Fits(int axis) const { return IsEnabled() && (axis == 0 ? horizontal : vertical); }
    void Arrange(int axis) override;
};

/// The size that a rectangle asks of its parent's group: its `LayoutElement`'s wish, its fitted size, or else
/// the size that it has.
float WantedSize(const RectTransform& rect, int axis);
/// Whether it has no size of its own along the axis, but stretches with its parent.
bool FollowsParent(const RectTransform& rect, int axis);

}  // namespace engine
