/*
 * Binds a phone number to the account and shows the result on the settings button. The send button
 * first asks the server whether the number is taken, and a code goes out only if it is not
 * registered; the OK button then submits number, message id and code together. A successful bind
 * redraws the button, closes the panel and tells the player. An account counts as phone-bound
 * purely by its prefix.
 */
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/lobby/settings/ui_setting.h"
#include "screens/shared/sms_panel.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

bool IsPhoneBound(const std::string& account) {
    return account.starts_with(kPhoneAccountPrefix);
}

}  // namespace

void UI_Setting::RefreshBindingState() {
    const std::string& account = BoundAccount();
    const bool phoneBound = IsPhoneBound(account);
    // A WeChat account has its own way in, and no number to bind.
    const bool shown = phoneBound || IsGuest();
    // Three cases: a phone account shows its number, a guest is invited to bind one, and any other
    // account has no button.
    btnBindPhone->SetActive(shown);
    if (!shown) return;
    btnBindPhone->node().GetInChildren<Text>(true)->text =
        phoneBound ? "已绑定：" + account.substr(kPhoneAccountPrefix.size()) : "绑定手机号";
    if (auto* mark = btnBindPhone->node().Child(1).Get<Image>()) mark->SetEnabled(!phoneBound);
}

void UI_Setting::BindPhone() {
    if (!IsPhoneBound(BoundAccount())) panelLoginMobile->SetActive(true);
}

void UI_Setting::OnPanelLoginMobileSend() {
    const std::string& number = smsPanel->PhoneNumber();
    if (number.empty()) return TellAboutPhone("手机号不能为空。");
    // The prefix goes in front of the number because that is the form in which phone accounts are
    // stored. Here success is the bad case: it means that the number already belongs to an
    // account.
    DollServiceManager::Instance()->IsRegister(
        {.openid = std::string(kPhoneAccountPrefix) + number},
        {this, [] { TellAboutPhone("该手机号已被绑定。"); }},
        {this, [this](int errorCode, const std::string&) { SendToFreeNumber(errorCode); }});
}

void UI_Setting::SendToFreeNumber(int errorCode) {
    // Only "not registered" says that the number is free; after any other failure the player may ask again.
    if (errorCode == DollServiceManager::notRegisteredErrorCode) smsPanel->Send();
}

void UI_Setting::OnPanelLoginMobileOK() {
    if (!smsPanel->CheckFilled()) return;
    DollServiceManager::Instance()->BindPhone(smsPanel->PhoneNumber(), smsPanel->sms_msgid, smsPanel->Code(),
                                              {this, &UI_Setting::Bound},
                                              {this, [] { TellAboutPhone("验证码校验失败。"); }});
}

void UI_Setting::Bound() {
    // Reads the account again through BoundAccount, so the new number shows only if the login
    // response already carries it.
    RefreshBindingState();
    OnPanelLoginMobileClose();
    TellAboutPhone("绑定成功。");
}

void UI_Setting::OnPanelLoginMobileClose() {
    // Clearing the inputs means that a reopened panel does not start with an old number or code.
    smsPanel->ClearInputs();
    panelLoginMobile->SetActive(false);
}

}  // namespace morvelle
