/*
 * Turns clicks on a neighbouring button into messages on the bus; without a button, the components
 * do nothing.
 */
#include "frame/view_messages.h"

#include "engine/core/describe.h"
#include "engine/core/message_bus.h"
#include "engine/ui/button.h"

namespace morvelle {

DESCRIBE(UIOpenViewMessage, FIELDS(path))
DESCRIBE(UIBackMessage)

void UIOpenViewMessage::OnCreate() {
    // `path` is read at the click, not here, so a later change to it counts.
    if (auto* button = Get<Button>())
        button->onClick.Listen(
            {this, [this] { Messages().Send("UIOpenViewMessage", *this, OpenViewMessage{path}); }});
}

void UIBackMessage::OnCreate() {
    if (auto* button = Get<Button>())
        button->onClick.Listen({this, [] { Messages().Send("UIBackMessage"); }});
}

}  // namespace morvelle
