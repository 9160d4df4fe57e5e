#pragma once

#include <string>

#include "engine/core/callback.h"
#include "frame/prelude.h"

// The app's two usual native dialogs, both titled 提示.
namespace morvelle {

/// One button, 确定. `onDismissed` runs however the dialog is left.
void ShowAlert(const std::string& message, Callback<> onDismissed = {});

/// 确定 runs `onConfirmed`; 取消, or leaving the dialog in another way, runs `onDeclined`.
void ShowConfirm(const std::string& message, Callback<> onConfirmed, Callback<> onDeclined = {});

}  // namespace morvelle
