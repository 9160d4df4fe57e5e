#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "frame/prelude.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace morvelle {

/// One day of the check-in week.
class CheckInDayElements : public Component {
    COMPONENT(CheckInDayElements, Component)
public:
    static constexpr bool kNeedsRect = true;

    Handle<Node> highlight;
    Handle<CanvasGroup> canvasGroup;
    Handle<Image> imgShow;
    Handle<Image> imgIcon;
    Handle<Text> txtValue;
    Handle<Image> imgDot;    ///< The link to the next day; the last day has none.
    Handle<Node> todayMark;  ///< Optional: marks the day that today's check-in will take.

    // How a day that is done and one that is not yet look.
    float doneAlpha = 1;
    float notYetAlpha = 0.4f;
    Color doneValueColor = Color::FromBytes(252, 124, 160);
    Color notYetValueColor = Color::FromBytes(0, 0, 0, 128);
};

}  // namespace morvelle
