#pragma once

#include "frame/ui_view_base.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace morvelle {

/// The player's own invite code, the friends invited so far and what each one brings, and the way to share
/// the invite.
class UI_Invite : public UIViewBase {
    COMPONENT(UI_Invite, UIViewBase)
public:
    static constexpr const char* VIEW_PATH = "UI/UI_Invite";

    Handle<RectTransform> inviteCodeRoot;  ///< Eight cells, one digit each in its first text.
    Handle<Text> txtInvitedCount;
    Handle<Text> txtDesc;
    Handle<Button> btnInvite;

    void Share();

protected:
    void OnOpenViewBefore() override;

private:
    void ShowInviteCode();
};

}  // namespace morvelle
