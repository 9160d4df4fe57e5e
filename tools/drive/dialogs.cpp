#include "dialogs.h"

namespace drive {

std::string OpenDialogMessage() {
    return {};
}

bool AnswerDialog(int /*button*/) {
    return false;
}

}  // namespace drive
