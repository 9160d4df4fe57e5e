#pragma once

#include "frame/view_kinds.h"

namespace engine {
class Text;
}

namespace morvelle {

/// A title and a message, opened with `Tuple::Create(title, message)`. Scripts open it; it goes by `Back`.
class UI_Popup_Message : public PopupView {
    COMPONENT(UI_Popup_Message, PopupView)
public:
    Handle<Text> txtTitle;
    Handle<Text> txtMsg;

protected:
    /// An argument of another kind leaves both texts empty.
    void OnOpenViewBefore(const std::any& args) override;
};

}  // namespace morvelle
