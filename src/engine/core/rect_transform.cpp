/*
 * Derives a rectangle's size and position from its anchors, pivot and offsets and the parent's
 * box. LocalBox asks ParentBox, which asks the parent's LocalBox, so each query climbs until it
 * meets a node that is no rectangle.
 */
#include "engine/core/rect_transform.h"

namespace engine {
namespace {

template <class Map>
Box AroundCorners(const Box& box, Map map) {
    // Starts from a mapped corner, since a zero box would draw the origin into the result. All
    // four corners are needed because the mapping may rotate.
    const Vec2 first = map(Vec3(box.min, 0));
    Box around{first, first};
    for (const Vec2 corner : {Vec2(box.min.x, box.max.y), box.max, Vec2(box.max.x, box.min.y)}) {
        const Vec2 point = map(Vec3(corner, 0));
        around = {glm::min(around.min, point), glm::max(around.max, point)};
    }
    return around;
}

}  // namespace

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    sizeDelta = max - min;
    // With a centred pivot, offsets of 10 and -10 give a size delta of -20 and a position of 10 -
    // 20 * 0.5 = 0.
    anchoredPosition = min + sizeDelta * pivot;
}

Box RectTransform::BoxIn(const Node& other) const {
    return AroundCorners(LocalBox(), [&](Vec3 corner) { return other.ToLocal(ToWorld(corner)); });
}

Box RectTransform::WorldBox() const {
    return AroundCorners(LocalBox(), [&](Vec3 corner) { return ToWorld(corner); });
}

Box RectTransform::BoxWithin(const Box& parent) const {
    // In a parent 200 wide, anchors 0 and 1 with a size delta of -20 give 180, which a pivot of
    // 0.5 places from -90 to 90.
    const Vec2 size = parent.Size() * (anchorMax - anchorMin) + sizeDelta;
    return {-size * pivot, size * (1.f - pivot)};
}

Vec2 RectTransform::PositionWithin(const Box& parent) const {
    return parent.min + parent.Size() * (anchorMin + (anchorMax - anchorMin) * pivot) + anchoredPosition;
}

Vec3 RectTransform::LocalPosition() const {
    return {PositionWithin(ParentBox()), 0};
}

void RectTransform::SetLocalPosition(Vec3 position) {
    // The bracket leaves just the anchor point, which does not depend on the old position. The z
    // value is dropped.
    anchoredPosition = Vec2(position) - (PositionWithin(ParentBox()) - anchoredPosition);
}

std::unique_ptr<Node> RectTransform::CopyAlone() const {
    auto copy = std::make_unique<RectTransform>();
    CopyTo(*copy);
    copy->anchorMin = anchorMin;
    copy->anchorMax = anchorMax;
    copy->pivot = pivot;
    copy->anchoredPosition = anchoredPosition;
    copy->sizeDelta = sizeDelta;
    return copy;
}

Box RectTransform::ParentBox() const {
    const RectTransform* parent = Parent() ? Parent()->AsRect() : nullptr;
    // With an empty box the anchors add nothing, and the size is sizeDelta itself.
    return parent ? parent->LocalBox() : Box{};
}

}  // namespace engine
