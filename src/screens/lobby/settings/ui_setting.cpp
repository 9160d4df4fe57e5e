/*
 * Fills the settings screen, opens the legal pages and leads the player out of the account.
 * OnStart sets up the version, switches and logout button, while OnOpenViewBefore refreshes the
 * notice and, if enabled, the phone binding. Logging out runs from LogOff or Logout to SignOut,
 * which hands the work to UI_Login. Whether the player counts as a guest is derived from the login
 * response through BoundAccount, which ui_setting_phone.cpp uses too.
 */
#include "screens/lobby/settings/ui_setting.h"

#include "app/build_settings.h"
#include "engine/core/describe.h"
#include "engine/ui/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text.h"
#include "frame/extensions_string.h"
#include "frame/game_manager.h"
#include "frame/ui_manager.h"
#include "host/call_manager.h"
#include "host/sdk_manager.h"
#include "screens/lobby/login/ui_login.h"
#include "screens/shared/sms_panel.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(UI_Setting,
         FIELDS(txtVersion, txtNotice, toggleMusic, toggleSfx, btnLogout, btnBindPhone, panelLoginMobile,
                smsPanel, btnLM_OK, btnLM_Close, canBindPhone),
         ACTIONS(BindPhone, OnPanelLoginMobileSend, OnPanelLoginMobileOK, OnPanelLoginMobileClose, OpenPolicy,
                 OpenAgreement, Logout, LogOff))

void UI_Setting::OnOpenViewBefore() {
    txtNotice->text = Settings().noticeLine;
    if (canBindPhone) RefreshBindingState();
}

void UI_Setting::OnStart() {
    txtVersion->text = "当前版本：" + Engine::Get().config.appVersion;
    const GlobalSettings& settings = GameManager::Instance()->gSettings;
    // Set before listening, so that showing the settings does not store them again.
    toggleMusic->SetOn(settings.isMusicOn);
    toggleSfx->SetOn(settings.isSfxOn);
    // The switches go through GameManager, which also holds the settings they were first set from.
    toggleMusic->onValueChanged.Listen({this, [](bool on) { GameManager::Instance()->SetMusic(on, true); }});
    toggleSfx->onValueChanged.Listen({this, [](bool on) { GameManager::Instance()->SetSfx(on, true); }});
    if (SDKManager::Instance()->needHideButtonLogout()) btnLogout->SetActive(false);
}

void UI_Setting::OpenPolicy() {
    UIManager::Instance()->OpenView("UI/UI_Webview",
                                    Tuple::Create("隐私条款", Settings().apiAddress + "/privacy.html"));
}

void UI_Setting::OpenAgreement() {
    UIManager::Instance()->OpenView("UI/UI_Webview",
                                    Tuple::Create("用户协议", Settings().apiAddress + "/declaration.html"));
}

const std::string& UI_Setting::BoundAccount() {
    // The function returns a reference, so the blank account needs storage that outlives the call.
    static const std::string none;
    const auto& profile = DollServiceManager::Instance()->loginResponse;
    return profile ? profile->wxUnionId : none;
}

bool UI_Setting::IsGuest() {
    // A missing login response also counts as a guest, because BoundAccount is blank then.
    return ExtensionsString::IsNullOrWhiteSpace(BoundAccount());
}

void UI_Setting::Logout() {
    // Only a bound account leaves without a question here, since its player can sign in to it
    // again.
    if (!IsGuest()) return SignOut();
    CallManager::Instance()->Confirm("您目前是游客登陆，退出账号您的信息将会丢失，确认退出吗？",
                                     {this, &UI_Setting::SignOut});
}

void UI_Setting::LogOff() {
    // Confirming leads into Logout, so a guest answers two questions: this one and the warning
    // about lost data.
    CallManager::Instance()->Confirm("确定注销？", {this, &UI_Setting::Logout});
}

void UI_Setting::SignOut() {
    // The login screen stays hidden under the lobby and knows how to end the session and show itself.
    if (UI_Login* login = UIManager::Instance()->GetView<UI_Login>())
        login->Logout();
    else
        Log::Error("No login screen to sign out with.");
    // The screen closes even if no login screen was found.
    Close(true);
}

}  // namespace morvelle
