/*
 * Sends a code to the typed number and locks the send button while a repeating tick shows the time
 * left. `Send` stores the start time that each tick measures against; `ResetSendButton` ends the
 * run when the time is up or the request fails. The message id arrives later by callback, and
 * `CheckFilled` passes only when number, code and id are all present.
 */
#include "screens/shared/sms_panel.h"

#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text.h"
#include "host/call_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

constexpr const char* kSendText = "发送验证码";
constexpr float kTickSeconds = 0.5f;

float SceneClock() {
    return static_cast<float>(Time().now);
}

}  // namespace

DESCRIBE(SmsPanel, FIELDS(inputPhoneNum, inputCode, btnLM_Send, sendLabel),
         ACTIONS(Send, panelLoginMobileCountDown))

void TellAboutPhone(const std::string& message) {
    // The dialog only informs, so its callback does nothing and needs no owner.
    CallManager::Instance()->Alert("提示", message, "知道了", Callback<int>::Unowned([](int) {}));
}

const std::string& SmsPanel::PhoneNumber() const {
    return inputPhoneNum->GetText();
}

const std::string& SmsPanel::Code() const {
    return inputCode->GetText();
}

void SmsPanel::Send() {
    if (PhoneNumber().empty()) return TellAboutPhone("手机号不能为空。");
    btnLM_Send->interactable = false;
    // Set before the repeat starts, because the ticks measure from it.
    lastSendingSMSTime = SceneClock();
    InvokeRepeating("panelLoginMobileCountDown", 0, kTickSeconds);
    DollServiceManager::Instance()->SendSmsCode(
        PhoneNumber(), {this, [this](const std::string& msgId) { sms_msgid = msgId; }},
        {this, [this](int) {
             ResetSendButton();
             TellAboutPhone("验证码发送失败，请检查您的手机号。");
         }});
}

bool SmsPanel::CheckFilled() const {
    // Names just the first thing missing, in the order of the fields. An empty id covers both a
    // code not yet requested and an answer still on its way.
    const char* missing = PhoneNumber().empty() ? "手机号不能为空。"
                          : Code().empty()      ? "验证码不能为空。"
                          : sms_msgid.empty() ? "请先发送验证码或验证码发送错误，请稍候。"
                                              : nullptr;
    if (missing) TellAboutPhone(missing);
    return missing == nullptr;
}

void SmsPanel::ResetSendButton() {
    sendLabel->text = kSendText;
    btnLM_Send->interactable = true;
    CancelInvoke("panelLoginMobileCountDown");
    lastSendingSMSTime = -1;
}

void SmsPanel::ClearInputs() {
    inputPhoneNum->SetText("");
    inputCode->SetText("");
}

void SmsPanel::panelLoginMobileCountDown() {
    const float elapsed = SceneClock() - lastSendingSMSTime;
    // Whole seconds are cut off: 0.5 elapsed shows 59, 59.5 shows 0. A tick at 60.0 writes "-1 s",
    // but the reset below replaces it in the same call.
    sendLabel->text = std::to_string(59 - static_cast<int>(elapsed)) + " s";
    if (static_cast<double>(elapsed) >= kResendSeconds) ResetSendButton();
}

}  // namespace morvelle
