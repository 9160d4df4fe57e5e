#pragma once

#include <deque>

#include "desktop/host/dialog_request.h"
#include "engine/core/node.h"

namespace morvelle::desktop {

/// Shows the host's dialogs one at a time, in a canvas above every other. While one is up it takes the back
/// key, which leaves it with `Which::kDismissed`.
class DialogQueue : public engine::Object {
public:
    void Push(DialogRequest request);
    /// The dialog on the screen, or null.
    const DialogRequest* Open() const { return queue_.empty() ? nullptr : &queue_.front(); }
    size_t Count() const { return queue_.size(); }
    /// Answers the dialog on the screen, and shows the next.
    void Answer(int which);

private:
    void ShowFront();

    std::deque<DialogRequest> queue_;
    engine::Handle<engine::Node> shown_;
};

}  // namespace morvelle::desktop
