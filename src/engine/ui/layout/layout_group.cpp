#include "engine/ui/layout/layout_group.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/ui/text.h"

namespace engine {

ENUM_NAMES(Placement, "start", "center", "end")
DESCRIBE(LayoutElement, FIELDS(ignoreLayout, minSize, preferredSize, flexible))
DESCRIBE(LayoutGroup, FIELDS(padding, alignX, alignY))
DESCRIBE(ContentSizeFitter, FIELDS(horizontal, vertical))

namespace {

/// The size that its element or its fitter gives a rectangle, if either does.
std::optional<float> GivenSize(const RectTransform& rect, int axis) {
    const auto* element = rect.Get<LayoutElement>();
    if (element && element->preferredSize[axis] >= 0) return element->preferredSize[axis];
    const auto* fitter = rect.Get<ContentSizeFitter>();
    if (!fitter || !fitter->Fits(axis)) return std::nullopt;
    if (const auto* group = rect.Get<LayoutGroup>()) return group->Preferred(axis);
    if (const auto* text = rect.Get<Text>())
        return axis == 0 ? text->PreferredWidth() : text->PreferredHeight();
    return std::nullopt;
}

bool IsStretched(const RectTransform& rect, int axis) {
    return rect.anchorMin[axis] != rect.anchorMax[axis];
}

/// The anchor and pivot value of the left or the top edge.
float LeadingEdge(int axis) {
    return axis == 0 ? 0 : 1;
}

}  // namespace

float WantedSize(const RectTransform& rect, int axis) {
    const auto* element = rect.Get<LayoutElement>();
    return std::max(GivenSize(rect, axis).value_or(rect.Size()[axis]), element ? element->minSize[axis] : 0);
}

bool FollowsParent(const RectTransform& rect, int axis) {
    return IsStretched(rect, axis) && !GivenSize(rect, axis);
}

void ContentSizeFitter::Arrange(int axis) {
    if (!Fits(axis)) return;
    RectTransform& own = rect();
    const float size = WantedSize(own, axis);
    if (IsStretched(own, axis)) {
        // It cannot both follow its parent and fit its contents, so it grows from its left or top edge.
        own.anchoredPosition[axis] = axis == 0 ? own.OffsetMin().x : own.OffsetMax().y;
        own.anchorMin[axis] = own.anchorMax[axis] = axis == 0 ? own.anchorMin.x : own.anchorMax.y;
        own.pivot[axis] = LeadingEdge(axis);
    }
    own.sizeDelta[axis] = size;
}

void LayoutGroup::Arrange(int axis) {
    // The room must be final first, whichever component the template lists first.
    if (auto* fitter = Get<ContentSizeFitter>()) fitter->Arrange(axis);
    PlaceMembers(axis);
}

std::vector<RectTransform*> LayoutGroup::Members() const {
    std::vector<RectTransform*> members;
    for (Node* child : node().Children()) {
        if (!child->IsActive() || !child->AsRect()) continue;
        const auto* element = child->Get<LayoutElement>();
        if (!element || !element->ignoreLayout) members.push_back(child->AsRect());
    }
    return members;
}

float LayoutGroup::Start(int axis, float size) const {
    const float share = static_cast<float>(axis == 0 ? alignX : alignY) / 2;
    return padding[2 * axis] + (Room(axis) - size) * share;
}

void LayoutGroup::Place(RectTransform& child, int axis, float start, float size) {
    child.anchorMin[axis] = child.anchorMax[axis] = LeadingEdge(axis);
    child.sizeDelta[axis] = size;
    const float low = axis == 0 ? start : -start - size;
    child.anchoredPosition[axis] = low + size * child.pivot[axis];
}

}  // namespace engine
