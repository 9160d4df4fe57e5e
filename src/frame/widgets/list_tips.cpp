/*
 * Describes the list tips; both kinds inherit their parts from `ListTip`.
 */
#include "frame/widgets/list_tips.h"

#include "engine/core/describe.h"

namespace morvelle {

DESCRIBE(ListTip, FIELDS(mRoot, mText, mWaitingIcon))
DESCRIBE(PullAndRefresh)
DESCRIBE(PullToLoadMore)

}  // namespace morvelle
