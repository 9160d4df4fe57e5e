/*
 * Registers the do-nothing bridge and its variant for a platform without a host.
 */
#include "host/base_call.h"

#include "engine/core/describe.h"
#include "host/ios_call.h"

namespace morvelle {

DESCRIBE(BaseCall)
DESCRIBE(IOSCall)

}  // namespace morvelle
