/*
 * Keeps host dialogs in a queue whose front is the one on screen. `Push` shows a request only if
 * none is waiting, and `Answer` removes the front, shows the next and then calls back. The back
 * key is intercepted as long as a dialog is up.
 */
#include "desktop/host/dialog_queue.h"

#include "desktop/host/native_dialog.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/ui/input.h"

namespace morvelle::desktop {

using namespace engine;

namespace {

constexpr std::string_view kTemplate = "Desktop/NativeDialog";

}  // namespace

void DialogQueue::Push(DialogRequest request) {
    queue_.push_back(std::move(request));
    if (queue_.size() == 1) ShowFront();
}

void DialogQueue::Answer(int which) {
    if (queue_.empty()) return;
    // Moved out first, since `pop_front` destroys the element whose callback is still needed.
    const DialogRequest answered = std::move(queue_.front());
    queue_.pop_front();
    if (shown_) shown_->Destroy();
    if (queue_.empty()) {
        Use<Input>().backKeyInterceptor = {};
    } else {
        ShowFront();
    }
    // Called last, so a callback that pushes another dialog finds the queue already in order.
    answered.onAnswer(which);
}

void DialogQueue::ShowFront() {
    try {
        Node& canvas = Template::Load(Resources(), kTemplate)->Instantiate(Engine::Get().Scene());
        shown_ = &canvas;
        Handle(canvas.GetInChildren<NativeDialog>())->Show(queue_.front(), {this, &DialogQueue::Answer});
    } catch (const std::exception& error) {
        // Without its card the dialog cannot be seen, and waiting for an answer would hang its caller.
        Log::Error("Cannot show a dialog: {}", error.what());
        Answer(Which::kDismissed);
        return;
    }
    Use<Input>().backKeyInterceptor = {this, [this] { Answer(Which::kDismissed); }};
}

}  // namespace morvelle::desktop
