#pragma once

#include "frame/ui_view_base.h"

// Views whose template is all there is to them.
namespace morvelle {

/// How players reach the service team.
class UI_Contact : public UIViewBase {
    COMPONENT(UI_Contact, UIViewBase)
};

/// What a useful report holds, and the way on to `UI_Contact`.
class UI_Feedback : public UIViewBase {
    COMPONENT(UI_Feedback, UIViewBase)
};

}  // namespace morvelle
