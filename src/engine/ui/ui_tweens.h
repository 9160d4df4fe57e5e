/*
 * Gives common UI animations a name: each helper passes TweenField the owning object, one float
 * inside it, the value to reach and the duration.
 */
#pragma once

#include "engine/core/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

inline Tween TweenAlpha(CanvasGroup& group, float end, float seconds) {
    return TweenField(group, group.alpha, end, seconds);
}

// Touches the alpha alone, so red, green and blue stay free to change meanwhile.
inline Tween TweenAlpha(Graphic& graphic, float end, float seconds) {
    return TweenField(graphic, graphic.color.a, end, seconds);
}

inline Tween TweenPivotY(RectTransform& rect, float end, float seconds) {
    return TweenField(rect, rect.pivot.y, end, seconds);
}

inline Tween TweenAnchoredY(RectTransform& rect, float end, float seconds) {
    return TweenField(rect, rect.anchoredPosition.y, end, seconds);
}

}  // namespace engine
