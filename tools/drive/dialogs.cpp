/*
 * Lets a script read and answer the desktop host's dialog; both functions look up the open dialog
 * afresh on each call.
 */
#include "drive/dialogs.h"

#include "desktop/host/desktop_host.h"
#include "engine/core/engine.h"

namespace drive {
namespace {

using morvelle::desktop::DesktopHost;

const morvelle::desktop::DialogRequest* OpenDialog() {
    return engine::Use<DesktopHost>().OpenDialog();
}

}  // namespace

std::string OpenDialogMessage() {
    const auto* dialog = OpenDialog();
    return dialog ? dialog->message : std::string();
}

// Only the positive and negative buttons are accepted, and the negative one only when the dialog
// has a label for it.
bool AnswerDialog(int button) {
    namespace Which = morvelle::desktop::Which;
    const auto* dialog = OpenDialog();
    if (!dialog || (button != Which::kPositive && button != Which::kNegative) ||
        (button == Which::kNegative && dialog->negative.empty()))
        return false;
    engine::Use<DesktopHost>().Answer(button);
    return true;
}

}  // namespace drive
