#pragma once

#include "engine/core/component.h"
#include "frame/prelude.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace morvelle {

/// A phone number, its "get code" button with the countdown to the next send, and the code field. The
/// screen around it decides what the code is for; see Shared/SmsPanel.xml.
class SmsPanel : public Component {
    COMPONENT(SmsPanel, Component)

public:
    static constexpr bool kNeedsRect = true;
    static constexpr double kResendSeconds = 59.9;

    Handle<InputField> inputPhoneNum;
    Handle<InputField> inputCode;
    Handle<Button> btnLM_Send;
    Handle<Text> sendLabel;

    /// The id of the last message sent, empty until one was.
    std::string sms_msgid;
    /// When the last code was sent, by the scene clock; -1 while no countdown runs.
    float lastSendingSMSTime = -1;

    const std::string& PhoneNumber() const;
    const std::string& Code() const;

    /// Sends a code to the number typed, and counts down to the next send.
    void Send();
    /// Tells the player what is missing before the code can be checked. True when nothing is.
    bool CheckFilled() const;
    /// Ends the countdown: the button may send again.
    void ResetSendButton();
    void ClearInputs();

private:
    void panelLoginMobileCountDown();
};

/// The one-button dialog of the phone panels: "提示", the message, "知道了".
void TellAboutPhone(const std::string& message);

}  // namespace morvelle
