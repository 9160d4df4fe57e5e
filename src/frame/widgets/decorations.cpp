/*
 * Moves two ornaments from their update calls: an icon that turns by the clock, and a ticker that
 * moves one unit an update, whatever the frame rate.
 */
#include "frame/widgets/decorations.h"

#include "engine/core/describe.h"
#include "engine/core/engine.h"

namespace morvelle {

DESCRIBE(LoadingAnimation, FIELDS(interval, angle))
DESCRIBE(Looper, FIELDS(elements, onSwitch))
DESCRIBE(TestCompression)

namespace {

constexpr float kLineHeight = 70;
constexpr float kLoopHeight = 350;

}  // namespace

void LoadingAnimation::OnUpdate() {
    // The starting value lets the first update turn the icon without waiting for the interval.
    if (lastUpdateTime != kNeverTurned && Time().now - lastUpdateTime <= interval) return;
    const Quat step = AngleAxis(static_cast<float>(angle), {0, 0, 1});
    rectTransform->localRotation = glm::normalize(rectTransform->localRotation * step);
    lastUpdateTime = Time().now;
}

void Looper::OnStart() {
    if (!elements.empty()) firstElement = elements.front();
}

void Looper::OnUpdate() {
    for (const auto& element : elements) element->anchoredPosition.y += 1;
    if (!firstElement || firstElement->anchoredPosition.y <= kLineHeight) return;
    // From 71 the line drops to -279, which is 70 below the last one at -209.
    firstElement->anchoredPosition.y -= kLoopHeight;
    firstElement->SetAsLastSibling();
    // The old first line is now the last sibling, so child 0 is the next to leave.
    firstElement = node().Child(0).AsRect();
    onSwitch.Raise();
}

}  // namespace morvelle
