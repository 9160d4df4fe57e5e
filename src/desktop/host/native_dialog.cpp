/*
 * Fills the dialog card from a request and passes button presses on as `Which` codes. An empty
 * label or kit name hides the part that would show it.
 */
#include "desktop/host/native_dialog.h"

#include "engine/core/describe.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace morvelle::desktop {

using namespace engine;

DESCRIBE(NativeDialog, FIELDS(txtTitle, txtMessage, sandboxMark, txtSandbox, btnPositive, txtPositive,
                              btnNegative, txtNegative))

void NativeDialog::Show(const DialogRequest& request, Callback<int> onPressed) {
    txtTitle->text = request.title;
    txtMessage->text = request.message;
    sandboxMark->SetActive(!request.sandboxKit.empty());
    txtSandbox->text = request.sandboxKit;
    txtPositive->text = request.positive;
    txtNegative->text = request.negative;
    btnNegative->node().SetActive(!request.negative.empty());

    // The card does not close itself; `DialogQueue::Answer`, which is passed in as `onPressed`,
    // destroys it.
    btnPositive->onClick.Listen({this, [onPressed] { onPressed(Which::kPositive); }});
    btnNegative->onClick.Listen({this, [onPressed] { onPressed(Which::kNegative); }});
}

}  // namespace morvelle::desktop
