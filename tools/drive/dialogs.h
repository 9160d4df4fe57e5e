#pragma once

#include <string>

namespace drive {

/// The message of the native dialog in front, or empty when none is open.
std::string OpenDialogMessage();
/// Presses a button of the dialog in front (-1 is the positive one); false when there is no such dialog or
/// button.
bool AnswerDialog(int button);

}  // namespace drive
