#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/rect_transform.h"

namespace drive {

/// The UI rectangles that a player can see or scroll to, topmost first: later canvases and later siblings lie
/// on top.
std::vector<engine::RectTransform*> VisibleRects();

/// The topmost visible rectangle of that name or with exactly that text, or null. "OUTER/INNER" names the
/// topmost INNER within the topmost OUTER.
engine::RectTransform* FindTarget(std::string_view target);

/// The texts that can be seen, in reading order of the tree, bottom canvas first.
std::vector<std::string> VisibleTexts();

/// Scrolls every view that holds the node just far enough to show it.
void RevealInScrollViews(engine::RectTransform& node);

/// The node that a touch on `node` presses: the nearest at or above it with a press handler, or null.
const engine::Node* PressedBy(const engine::Node& node);

/// Whether a touch that hits `hit` reaches `target`: one lies within the other, or both press the same
/// thing, as the label and the face of one button do.
bool TouchReaches(const engine::Node& hit, const engine::Node& target);

/// Where a finger would touch it: the middle of the part of it within its masks and the screen.
engine::Vec2 TouchPoint(const engine::RectTransform& node);

}  // namespace drive
