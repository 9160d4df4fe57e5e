#pragma once

#include "frame/ui_manager.h"

namespace morvelle {

class UI_TakeDeliveryApplication;

/// The delivery request that `view` was opened from: the view directly below it, when it is one. The screens
/// that make a choice of the request write it back only then.
UI_TakeDeliveryApplication* RequestBelow(const UIViewBase& view);

}  // namespace morvelle
