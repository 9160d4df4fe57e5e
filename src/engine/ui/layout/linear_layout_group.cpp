/*
 * Measures and places children in a row or a column. The axis given at construction decides which
 * pass of the layout runs the children on one after another and which sets them side by side
 * across it. Measuring and placing along the axis both start from `BaseLength`, and only placing
 * hands out the room left over.
 */
#include "engine/ui/layout/linear_layout_group.h"

#include <algorithm>

#include "engine/core/describe.h"

namespace engine {

DESCRIBE(LinearLayoutGroup, FIELDS(spacing, equalShares))
DESCRIBE(HorizontalLayoutGroup)
DESCRIBE(VerticalLayoutGroup)

namespace {

float Flexibility(const RectTransform& rect) {
    const auto* element = rect.Get<LayoutElement>();
    return element ? element->flexible : 0;
}

}  // namespace

float LinearLayoutGroup::Preferred(int axis) const {
    const auto members = Members();
    float size = 0;
    for (const RectTransform* child : members) {
        // A child that stretches across the group takes its size from the group, so it must not
        // help to decide it.
        if (axis != axis_) {
            if (!FollowsParent(*child, axis)) size = std::max(size, WantedSize(*child, axis));
        } else {
            size += (child == members.front() ? 0 : spacing) + BaseLength(*child);
        }
    }
    return size + Padding(axis);
}

void LinearLayoutGroup::PlaceMembers(int axis) {
    axis == axis_ ? ArrangeAlong() : ArrangeAcross();
}

/// A child that takes a share starts from its minimum, not from the length that it was given last time.
float LinearLayoutGroup::BaseLength(const RectTransform& child) const {
    if (equalShares) return 0;
    return Flexibility(child) > 0 ? child.Get<LayoutElement>()->minSize[axis_] : WantedSize(child, axis_);
}

void LinearLayoutGroup::ArrangeAlong() {
    struct Slot {
        RectTransform* child;
        float size, share;
    };
    std::vector<Slot> slots;
    // Starts one spacing short because the loop adds one for each child: three children with
    // spacing 10 count 20 for their gaps.
    float used = -spacing, shares = 0;
    for (RectTransform* child : Members()) {
        const float share = equalShares ? 1 : Flexibility(*child);
        slots.push_back({child, BaseLength(*child), share});
        used += slots.back().size + spacing;
        shares += share;
    }
    // Room 300 with 200 used leaves 100, which shares of 1 and 3 split into 25 and 75. Children
    // that need more than the room are not shrunk.
    const float spare = shares > 0 ? std::max(Room(axis_) - used, 0.f) : 0;
    float start = Start(axis_, used + spare);
    for (const Slot& slot : slots) {
        const float size = slot.size + (slot.share > 0 ? spare * slot.share / shares : 0);
        Place(*slot.child, axis_, start, size);
        start += size + spacing;
    }
}

void LinearLayoutGroup::ArrangeAcross() {
    const int axis = 1 - axis_;
    for (RectTransform* child : Members()) {
        if (!FollowsParent(*child, axis)) {
            const float size = WantedSize(*child, axis);
            Place(*child, axis, Start(axis, size), size);
        } else if (Padding(axis) != 0) {
            // Position y runs upwards, so the low edge is the bottom one there. With 10 on the
            // left, 30 on the right and the pivot at 0.5, the size shrinks by 40 and the position
            // is 10 - 20 = -10.
            const float low = axis == 0 ? padding[0] : padding[3];
            child->sizeDelta[axis] = -Padding(axis);
            child->anchoredPosition[axis] = low - Padding(axis) * child->pivot[axis];
        }
    }
}

}  // namespace engine
