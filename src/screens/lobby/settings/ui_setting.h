#pragma once

#include "frame/ui_view_base.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

namespace morvelle {

/// The app's version, music and sound switches, the terms, and the way out of the account.
class UI_Setting : public UIViewBase {
    COMPONENT(UI_Setting, UIViewBase)
public:
    static constexpr const char* VIEW_PATH = "UI/UI_Setting";

    Handle<Text> txtVersion;
    Handle<Text> txtNotice;
    Handle<Toggle> toggleMusic;
    Handle<Toggle> toggleSfx;
    Handle<Button> btnLogout;

    void OpenPolicy();
    void OpenAgreement();
    /// A guest is warned first that the account's data goes with it.
    void Logout();
    /// Cancelling the account only signs out on this device: the server is not told.
    void LogOff();

protected:
    void OnOpenViewBefore() override;
    void OnStart() override;

private:
    static bool IsGuest();
    void SignOut();
};

}  // namespace morvelle
