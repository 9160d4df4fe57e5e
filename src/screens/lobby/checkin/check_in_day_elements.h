#pragma once

#include "engine/core/component.h"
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
    Handle<Image> imgDot;  ///< The link to the next day; the last day has none.
};

}  // namespace morvelle
