/*
 * Describes two views that add no behaviour to `UIViewBase`.
 */
#include "frame/views/plain_views.h"

#include "engine/core/describe.h"

namespace morvelle {

DESCRIBE(UI_Contact)
DESCRIBE(UI_Feedback)

}  // namespace morvelle
