#pragma once

#include "frame/ui_view_base.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace morvelle {

/// Takes the code of the friend who invited the player, once, and collects the invite reward for it.
class UI_InviteCode : public UIViewBase {
    COMPONENT(UI_InviteCode, UIViewBase)
public:
    static constexpr const char* VIEW_PATH = "UI/UI_InviteCode";

    Handle<InputField> inputFetchCode;
    Handle<Button> btn;

    void Submit();

protected:
    void OnOpenViewBefore() override;

private:
    /// What is wrong with the typed code before the server need be asked; empty when nothing is.
    std::string CheckCode(const std::optional<int>& code) const;
    void OnRewarded(int code);
    void Lock();
};

}  // namespace morvelle
