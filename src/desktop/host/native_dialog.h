#pragma once

#include "desktop/host/dialog_request.h"
#include "engine/core/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace morvelle::desktop {

/// The card of the template Desktop/NativeDialog, which shows one request.
class NativeDialog : public engine::Component {
    COMPONENT(NativeDialog, engine::Component)
public:
    engine::Handle<engine::Text> txtTitle;
    engine::Handle<engine::Text> txtMessage;
    engine::Handle<engine::Node> sandboxMark;
    engine::Handle<engine::Text> txtSandbox;
    engine::Handle<engine::Button> btnPositive;
    engine::Handle<engine::Text> txtPositive;
    engine::Handle<engine::Button> btnNegative;
    engine::Handle<engine::Text> txtNegative;

    /// `onPressed` hears the code of the button that was pressed.
    void Show(const DialogRequest& request, engine::Callback<int> onPressed);
};

}  // namespace morvelle::desktop
