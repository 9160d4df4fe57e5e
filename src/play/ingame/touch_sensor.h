#pragma once

#include "engine/core/component.h"
#include "frame/prelude.h"

namespace morvelle {

class ClawCrane;

/// Marks the touch area of the claw scene, with the crane that it belongs to.
class TouchSensor : public Component {
    COMPONENT(TouchSensor, Component)
public:
    Handle<ClawCrane> clawCrane;
};

}  // namespace morvelle
