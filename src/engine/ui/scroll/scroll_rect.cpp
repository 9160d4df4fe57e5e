/*
 * Moves a content rectangle within its parent, the viewport, by drag, wheel, throw or direct
 * placement. Dragging writes the position at once, while wheel travel and velocity are stored and
 * used up by OnLateUpdate, one axis at a time. Range gives the allowed positions and is worked out
 * afresh at each use, because OnScrolled may change the content's size. Whatever places the
 * content directly stops the stored motion first or right after, so the two do not fight.
 */
#include "engine/ui/scroll/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/describe.h"
#include "engine/core/engine.h"

namespace engine {

ENUM_NAMES(ScrollRect::Movement, "elastic", "clamped", "unrestricted")
DESCRIBE(ScrollRect, FIELDS(content, horizontal, vertical, movement, inertia, onValueChanged))

namespace {

constexpr float kWheelStep = 180;
constexpr float kWheelRate = 18;    // How quickly the content catches up with the wheel.
constexpr float kCatchSpeed = 200;  // A touch on content that moves faster only stops it.
// Coast never meets an end in this range, which leaves pure friction.
constexpr ScrollRange kEndless{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()};

// A tie counts as vertical.
int MainAxis(Vec2 direction) {
    return std::abs(direction.x) > std::abs(direction.y) ? 0 : 1;
}

}  // namespace

RectTransform& ScrollRect::Viewport() const {
    return *Handle(content->Parent()->AsRect());
}

void ScrollRect::StopMovement() {
    velocity = wheelTravel_ = Vec2(0);
}

ScrollRange ScrollRect::Range(int axis) const {
    const RectTransform& moved = *content;
    const float view = Viewport().Size()[axis], size = moved.Size()[axis], pivot = moved.pivot[axis];
    const float anchor = Lerp(moved.anchorMin[axis], moved.anchorMax[axis], pivot);
    const float overflow = std::max(size - view, 0.f);
    // Content that fits rests against the left and the top.
    if (axis == 0) {
        // Content 1000 wide in a view of 600, with pivot and anchor at 0, ranges from -400, its
        // right end, to 0.
        const float atLeft = size * pivot - view * anchor;
        return {atLeft - overflow, atLeft};
    }
    // The vertical range runs the other way: with pivot and anchor at 1 the same sizes give 0 at
    // the top and 400 at the bottom.
    const float atTop = view * (1 - anchor) - size * (1 - pivot);
    return {atTop, atTop + overflow};
}

float ScrollRect::Normalized(int axis) const {
    const ScrollRange range = Range(axis);
    const float remaining = range.max - content->anchoredPosition[axis];
    // Content that fits has no length to divide by, so the answer is only which side of its
    // resting place it is on.
    if (range.max == range.min) return remaining > 0 ? 1 : 0;
    return remaining / (range.max - range.min);
}

void ScrollRect::SetNormalized(int axis, float value) {
    // Range reads sizes, so a pending layout has to be done first.
    LayOut(node());
    StopMovement();
    // A list learns its true length only as it moves, so one aim may miss.
    constexpr int kAims = 3;
    for (int aim = 0; aim < kAims; ++aim) {
        const ScrollRange range = Range(axis);
        content->anchoredPosition[axis] = Lerp(range.max, range.min, value);
        OnScrolled();
        // An unchanged range means that the aim was taken with the true length.
        if (Range(axis) == range) break;
    }
}

void ScrollRect::Reveal(const Node& target) {
    if (!content || !target.AsRect() || !target.IsWithin(*content)) return;
    const Box view = Viewport().LocalBox(), box = target.AsRect()->BoxIn(Viewport());
    for (const int axis : {0, 1}) {
        if (!Scrolls(axis) || movement == Movement::Unrestricted) continue;
        // The same two shifts bound the answer whether the target is smaller than the viewport or larger.
        const float toLowEdge = view.min[axis] - box.min[axis], toHighEdge = view.max[axis] - box.max[axis];
        // The smallest shift that helps. With a view of 0 to 600, a target at 700 to 800 gives
        // -700 and -200, so it moves by -200; one at 100 to 200 gives -100 and 400, so it stays.
        const float shift = std::clamp(0.f, std::min(toLowEdge, toHighEdge), std::max(toLowEdge, toHighEdge));
        content->anchoredPosition[axis] = Range(axis).Clamp(content->anchoredPosition[axis] + shift);
    }
    StopMovement();
    OnScrolled();
}

bool ScrollRect::HasRoom(int axis, float direction) const {
    if (!content || !Scrolls(axis)) return false;
    if (movement == Movement::Unrestricted) return true;
    const ScrollRange range = Range(axis);
    const float position = content->anchoredPosition[axis];
    // Half a unit or less counts as being at the end, so rounding does not hold back a drag or
    // wheel from an outer view.
    return (direction > 0 ? range.max - position : position - range.min) > 0.5f;
}

bool ScrollRect::WantsDrag(Vec2 direction) const {
    const int axis = MainAxis(direction);
    if (HasRoom(axis, direction[axis])) return true;
    for (const Node* above = node().Parent(); above; above = above->Parent()) {
        const auto* outer = above->Get<ScrollRect>();
        if (!outer || !outer->IsEnabled() || !outer->Scrolls(axis)) continue;
        // Leaves the drag to an outer view that can use it. If none has room this one keeps it,
        // and elastic content can stretch.
        if (!Scrolls(axis) || outer->HasRoom(axis, direction[axis])) return false;
    }
    return content != nullptr;
}

bool ScrollRect::CatchesTouch() {
    // Measured before StopMovement clears it. Content slower than the limit is stopped too, but
    // the touch goes on to press what lies under it.
    const bool wasFlying = glm::length(velocity) > kCatchSpeed;
    StopMovement();
    return wasFlying;
}

void ScrollRect::OnBeginDrag(const Pointer&) {
    dragging_ = true;
    StopMovement();
    // The first OnDrag follows at once. Starting the clock one frame back gives its motion a time
    // to be divided by.
    tracker_.Reset(Time().now - Time().delta);
    onBeginDrag.Raise();
}

void ScrollRect::OnDrag(const Pointer& pointer) {
    if (!dragging_) return;
    const RectTransform& viewport = Viewport();
    // The fourth component of 0 leaves out the viewport's position, so only its turn and scale act
    // on the delta.
    const Vec2 delta = glm::inverse(viewport.WorldMatrix()) * Vec4(pointer.delta, 0, 0);
    Vec2 followed{0};
    for (const int axis : {0, 1}) {
        if (!Scrolls(axis)) continue;
        float& position = content->anchoredPosition[axis];
        const float from = position;
        switch (movement) {
            case Movement::Elastic:
                position = PullElastic(from, delta[axis], Range(axis), viewport.Size()[axis]);
                break;
            case Movement::Clamped: position = Range(axis).Clamp(from + delta[axis]); break;
            case Movement::Unrestricted: position += delta[axis]; break;
        }
        // The tracker gets what the content really moved, so a drag held back by an end throws
        // more slowly than the finger went.
        followed[axis] = position - from;
    }
    tracker_.Add(followed, Time().now);
    OnScrolled();
    onDrag.Raise();
}

void ScrollRect::OnEndDrag(const Pointer&) {
    // Does nothing without a running drag, which lets OnDisable call it at any time.
    if (!std::exchange(dragging_, false)) return;
    if (inertia) velocity = tracker_.Velocity(Time().now);
    OnReleased();
    onEndDrag.Raise();
}

bool ScrollRect::OnWheel(Vec2 notches) {
    const int axis = MainAxis(notches);
    const float travel = -notches[axis] * kWheelStep;
    if (dragging_ || movement == Movement::Unrestricted || !HasRoom(axis, travel)) return false;
    velocity = Vec2(0);
    // Notches add up while earlier travel is still being worked off.
    wheelTravel_[axis] += travel;
    return true;
}

void ScrollRect::OnDisable() {
    OnEndDrag({});
    // Comes after OnEndDrag, which may have set a throwing velocity.
    StopMovement();
}

void ScrollRect::OnLateUpdate() {
    if (!content) return;
    for (const int axis : {0, 1}) {
        if (Scrolls(axis) && !dragging_) Advance(axis);
    }
    OnScrolled();
    // Last, so that it sees the position and size that OnScrolled leaves behind.
    ReportChange();
}

void ScrollRect::Advance(int axis) {
    float& position = content->anchoredPosition[axis];
    // Wheel travel goes before gliding. At 60 frames a second a notch of 180 moves about 47 in the
    // first frame, and a remainder under 1 is taken whole, so that it ends.
    if (float& travel = wheelTravel_[axis]; travel != 0) {
        const float step =
            std::abs(travel) < 1 ? travel : travel * (1 - std::exp(-kWheelRate * Time().delta));
        // Travel into an end is dropped, or it would keep pushing there.
        travel = HasRoom(axis, travel) ? travel - step : 0;
        position = Range(axis).Clamp(position + step);
        return;
    }
    const ScrollMotion motion = Glide(axis, {position, velocity[axis]});
    position = motion.position;
    velocity[axis] = motion.velocity;
}

ScrollMotion ScrollRect::Glide(int axis, ScrollMotion motion) const {
    const ScrollRange range = Range(axis);
    motion = Coast(motion, movement == Movement::Elastic ? range : kEndless, Time().delta);
    // Clamped content glides as if there were no end, then is cut off at the edge with its speed
    // gone, so it does not bounce.
    if (movement != Movement::Clamped || range.Overshoot(motion.position) == 0) return motion;
    return {range.Clamp(motion.position), 0};
}

void ScrollRect::ReportChange() {
    const Vec4 state(content->anchoredPosition, content->Size());
    // The new state is stored before the handlers run. A change of size alone is reported too.
    if (std::exchange(reported_, state) != state) onValueChanged.Raise(NormalizedPosition());
}

}  // namespace engine
