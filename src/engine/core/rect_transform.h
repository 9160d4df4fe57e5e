#pragma once

#include "engine/core/node.h"

namespace engine {

/// A node of the UI: a rectangle pinned to its parent's, in canvas units, y up. A new one fills its parent.
///
/// The anchors are fractions of the parent's rectangle. Nothing is cached: size and position follow from
/// these five values and the parent whenever they are asked for.
class RectTransform : public Node {
public:
    using Node::Node;

    Vec2 anchorMin{0};
    Vec2 anchorMax{1};
    Vec2 pivot{0.5f};          ///< The local origin, as a fraction of this rectangle.
    Vec2 anchoredPosition{0};  ///< Of the pivot, from the matching point between the anchors.
    Vec2 sizeDelta{0};         ///< How much larger than the span of the anchors.

    Vec2 Size() const { return LocalBox().Size(); }
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    /// Sets the size with the current anchors.
    void SetSize(Vec2 size) { sizeDelta += size - Size(); }
    void SetHeight(float height) { SetSize({Width(), height}); }

    /// The lower-left and upper-right corners, each from its anchor.
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + sizeDelta; }
    void SetOffsets(Vec2 min, Vec2 max);

    /// The rectangle in its own space, around the pivot.
    Box LocalBox() const { return BoxWithin(ParentBox()); }
    /// The upright box around the rectangle in the space of `other`.
    Box BoxIn(const Node& other) const;
    /// The same in world space, which for a canvas on the screen is pixels from the lower-left corner.
    Box WorldBox() const;

    // For walks down the tree, which know the parent's box already.
    Box BoxWithin(const Box& parent) const;
    Vec2 PositionWithin(const Box& parent) const;

    Vec3 LocalPosition() const override;
    void SetLocalPosition(Vec3 position) override;
    RectTransform* AsRect() override { return this; }
    std::unique_ptr<Node> CopyAlone() const override;

private:
    Box ParentBox() const;
};

}  // namespace engine
