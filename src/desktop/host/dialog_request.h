#pragma once

#include <string>

#include "engine/core/callback.h"

namespace morvelle::desktop {

/// The codes of the buttons, as the phone's dialogs give them.
namespace Which {
constexpr int kPositive = -1;
constexpr int kNegative = -2;
/// Left by the back key.
constexpr int kDismissed = 0;
/// Left by switching to another app and back, as through the task switcher. Only a test leaves it so.
constexpr int kSwitchedAway = 1;
}  // namespace Which

/// One dialog that the host shows in the window.
struct DialogRequest {
    std::string title;
    std::string message;
    std::string positive;
    std::string negative;  ///< Empty for a dialog of one button.
    /// The kit that the sandbox stands in for, such as "沙盒支付 · 微信支付"; empty for a platform dialog.
    std::string sandboxKit;
    engine::Callback<int> onAnswer;
};

}  // namespace morvelle::desktop
