#pragma once

#include "engine/ui/text.h"
#include "frame/prelude.h"

namespace morvelle {

/// The parts of a row that tells how a list's loading stands. The list's owner sets them.
class ListTip : public Component {
    COMPONENT(ListTip, Component)
public:
    Handle<Node> mRoot;
    Handle<Text> mText;
    Handle<Node> mWaitingIcon;
};

/// The tip above the first row.
class PullAndRefresh : public ListTip {
    COMPONENT(PullAndRefresh, ListTip)
};

/// The tip below the last row.
class PullToLoadMore : public ListTip {
    COMPONENT(PullToLoadMore, ListTip)
};

}  // namespace morvelle
