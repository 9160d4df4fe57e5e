#pragma once

#include <optional>
#include <string>

#include "engine/assets/picture.h"

namespace drive {

/// What the screen shows: the picture that the frames have left on it, each drawn again only where it
/// changed. Where no frames are drawn, as in a headless test, they are from now on, from the present one.
engine::Picture ShownScreen();

/// Where the screen, once the present frame is drawn on it in parts, differs from a drawing of all of it
/// afresh, which is what a redraw in part got wrong; nothing when the two are alike to the pixel.
std::optional<std::string> DepartureFromWholeDrawing();

}  // namespace drive
