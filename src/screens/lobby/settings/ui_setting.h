#pragma once

#include "frame/ui_view_base.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

namespace morvelle {

class SmsPanel;

/// The app's version, music and sound switches, the phone binding, the terms, and the way out of the
/// account.
///
/// ui_setting.cpp shows the settings and signs out; ui_setting_phone.cpp binds a phone number by SMS code.
class UI_Setting : public UIViewBase {
    COMPONENT(UI_Setting, UIViewBase)
public:
    static constexpr const char* VIEW_PATH = "UI/UI_Setting";

    Handle<Text> txtVersion;
    Handle<Text> txtNotice;
    Handle<Toggle> toggleMusic;
    Handle<Toggle> toggleSfx;
    Handle<Button> btnLogout;
    /// Its first text is the label; its child at index 1 is the mark of a number that may still be bound.
    Handle<Button> btnBindPhone;
    Handle<Node> panelLoginMobile;
    Handle<SmsPanel> smsPanel;  ///< Phone number, SMS code and the send button.
    Handle<Button> btnLM_OK;
    Handle<Button> btnLM_Close;
    /// Whether this screen shows the binding at all.
    bool canBindPhone = false;

    /// Opens the panel while the account has no number.
    void BindPhone();
    /// Sends a code only to a number that no account holds yet.
    void OnPanelLoginMobileSend();
    void OnPanelLoginMobileOK();
    void OnPanelLoginMobileClose();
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
    /// The account that this one is bound to: "qx_phone" and a number, a WeChat account, or blank.
    static const std::string& BoundAccount();
    static bool IsGuest();
    void SignOut();
    void RefreshBindingState();
    void SendToFreeNumber(int errorCode);
    void Bound();
};

}  // namespace morvelle
