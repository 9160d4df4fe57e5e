/*
 * Registers the sensor and its crane reference; it has no behaviour of its own.
 */
#include "play/ingame/touch_sensor.h"

#include "engine/core/describe.h"
#include "play/crane/claw_crane.h"

namespace morvelle {

DESCRIBE(TouchSensor, FIELDS(clawCrane))

}  // namespace morvelle
