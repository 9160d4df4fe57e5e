#pragma once

#include "engine/ui/scroll/scroll_physics.h"
#include "engine/ui/widget.h"

namespace engine {

/// Moves `content` within its parent, the viewport, by finger and by wheel. A `Mask` hides what lies outside.
///
/// Of nested scroll views a drag goes to the innermost that can move in its direction.
class ScrollRect : public Widget, public DragHandler, public WheelHandler {
    COMPONENT(ScrollRect, Widget)
public:
    enum class Movement { Elastic, Clamped, Unrestricted };

    Handle<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    bool inertia = true;
    /// Of the content, in units a second. Exactly zero at rest.
    Vec2 velocity{0};

    /// Raised with the normalised position, at most once a frame, when the content has moved or changed size.
    Event<Vec2> onValueChanged;
    Event<> onBeginDrag;
    Event<> onDrag;  ///< After the content has followed the finger.
    Event<> onEndDrag;

    RectTransform& Viewport() const;
    bool IsDragging() const { return dragging_; }
    void StopMovement();

    /// 0 at the left and at the bottom, 1 at the right and at the top; beyond that while stretched.
    Vec2 NormalizedPosition() const { return {Normalized(0), Normalized(1)}; }
    float VerticalNormalizedPosition() const { return Normalized(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

    /// Jumps just far enough to show a rectangle of the content.
    void Reveal(const Node& target);

    bool WantsDrag(Vec2 direction) const override;
    bool CatchesTouch() override;
    void OnBeginDrag(const Pointer&) override;
    void OnDrag(const Pointer& pointer) override;
    void OnEndDrag(const Pointer&) override;
    bool OnWheel(Vec2 notches) override;

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

    /// The anchored positions at which the content may rest along an axis (0 is x, 1 is y).
    ScrollRange Range(int axis) const;
    /// One frame of motion without a finger.
    virtual ScrollMotion Glide(int axis, ScrollMotion motion) const;
    /// The finger has let go and `velocity` is that of the throw.
    virtual void OnReleased() {}
    /// The content may have moved. Runs before the listeners hear of it.
    virtual void OnScrolled() {}

private:
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    bool HasRoom(int axis, float direction) const;
    void Advance(int axis);
    float Normalized(int axis) const;
    void SetNormalized(int axis, float value);
    void ReportChange();

    VelocityTracker tracker_;
    Vec2 wheelTravel_{0};  ///< What the wheel has asked for and the content has yet to move.
    bool dragging_ = false;
    Vec4 reported_{0};  ///< The content's position and size when the listeners last heard.
};

}  // namespace engine
