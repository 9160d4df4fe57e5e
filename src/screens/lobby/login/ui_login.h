#pragma once

#include "engine/core/tween.h"
#include "frame/stored_records.h"
#include "frame/view_kinds.h"
#include "screens/lobby/login/sign_in_attempt.h"
#include "server/records/start_config.h"

namespace engine {
class Button;
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace engine

namespace morvelle {

class SmsPanel;

/// The account screen between the update check and the lobby. It signs the player in with the stored account
/// or one of the login kinds, loads what the lobby needs and opens it. It then stays on the stack, hidden,
/// until `Logout` shows it again.
///
/// ui_login.cpp opens, signs in and out; ui_login_kinds.cpp holds the ways to an account.
class UI_Login : public StillView {
    COMPONENT(UI_Login, StillView)

public:
    static constexpr const char* VIEW_PATH = "UI/UI_Login";
    /// How long a login kit may keep the player waiting.
    static constexpr float kHostLoginSeconds = 60;

    Handle<Node> panelLoginMobile;
    Handle<SmsPanel> smsPanel;  ///< Phone number, SMS code and the send button.
    Handle<Button> btnLM_OK;
    Handle<Button> btnLM_Close;
    Handle<Node> panelInput;
    Handle<RectTransform> container;
    Handle<InputField> inputNickname;
    Handle<Image> avatar;
    int localHeadImgIndex = 0;
    Handle<Node> loggedRoot;
    Handle<Node> unloggedRoot;
    Handle<Button> btnLoginVistor;
    Handle<Button> btnLoginMobile;
    Handle<Button> btnLoginWechat;
    Handle<Button> btnLoginQQ;
    Handle<Button> btnPolicy;
    Handle<Button> btnAgreemenet;
    Handle<Toggle> togglePolicy;
    std::vector<Handle<Button>> btnLogins;
    Handle<Text> tips;
    Handle<Node> Yszn;
    Handle<Button> btnPolicy2;
    Handle<Button> btnAgreemenet2;
    Handle<Button> btnSure;
    Handle<Button> btnSure2;

    LocalUserInfo localUserInfo;
    bool isLogging = false;

    // The buttons' actions
    void Login_Visitor();
    void Login_Mobile();
    void Login_WX();
    void Login_QQ();
    void OnPanelLoginMobileSend();
    void OnPanelLoginMobileOK();
    void OnPanelLoginMobileClose();
    void OnPanelInputOK();
    void OnPanelRandomName();
    void SelectAvatar(int i);
    void TogglePanelAvatar();

    /// Back to the login buttons, from the settings screen.
    void Logout();

    /// The view is the bottom of the stack and never closes: the back key closes the phone panel, or ends the
    /// sign-in that the player waits for, back to the login buttons.
    void Back(bool playAnimation) override;

    const std::string& thirdAccountInfo() const { return _thirdAccountInfo; }
    /// The open id of the external account, read from the vendor's account data when not known yet.
    const std::string& uid();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnOpenViewBefore(const std::any& args) override;

private:
    // ui_login.cpp
    void ListenToHost(bool listen);
    void OpenPage(const std::string& title, const std::string& page) const;
    void ApplyConfig(const StartConfig& config);
    void ApplyVersion(const StartConfig_Version* entry);
    void OnPolicyToggled(bool isOn);
    void AcceptPrivacyGuide();
    void ShowWaiting(const std::string& text);
    void ShowLoginButtons();
    /// Begins the sign-in that runs from now on, which ends the one before it.
    SignInAttempt& BeginSignIn();
    /// The sign-in that runs, begun if none does.
    SignInAttempt& Running();
    void EndSignIn();
    /// The player leaves the sign-in under way: whatever it still waits for is let go, and the session that
    /// it may have begun ends.
    void AbandonSignIn();
    /// Asks the host for a login answer for the running sign-in, and gives up on it after
    /// `kHostLoginSeconds`.
    void AskHost(HostAnswer answer, const std::function<void()>& ask);
    /// Asks a login kit to log in.
    void AskHostLogin(const std::string& kit);
    /// Whether the running sign-in waits for `answer`, which it then no longer does.
    bool TakeHostAnswer(HostAnswer answer);
    /// Fails the sign-in if the host has not given `answer` in time.
    Routine CGiveUpOnHost(Handle<SignInAttempt> attempt, HostAnswer answer);
    /// The stored password is not used: the vendor's kit tells who plays.
    void SignInWithVendorKit();
    void SignInWithStoredAccount();
    /// Keeps the account that the server handed out, and signs in with it.
    void KeepAccount(std::int64_t userId, const std::string& password, int loginType);
    void Login();
    void SignInFailed();
    /// Lets go of the login kit's account, which must name no payer once its player has left or never came
    /// in.
    void ForgetKitAccount();
    /// A failed registration or existence check: the server's code is dealt with as usual, and the player may
    /// try again.
    void RegistrationFailed(int errorCode);
    /// The lobby cannot be opened: back to the login buttons.
    void LoadingFailed(int errorCode);
    Routine CSendImportantRequestsAndGoNext();
    void ChangeAccountLogin();

    // ui_login_kinds.cpp
    /// Starts a guest, WeChat or QQ login. False while one is under way.
    bool BeginButtonLogin();
    void Register(const std::string& userName, const std::string& headImg, int sex, int type,
                  const std::string& thirdParam, int loginType);
    void RecvManager_OnGetWXCodeHandler(const std::string& code);
    void RecvManager_OnGetYSDKLoginSuccHandler(const std::string& info);
    void RecvManager_OnGetYSDKLoginFailHandler(const std::string& info);
    void RecvManager_OnGetYSDKUserInfoHandler(const std::string& info);
    void RecvManager_OnGetAccountInfoHandler(const std::string& info);
    void OpenNamePanel();

    std::string _thirdAccountInfo;
    std::string _uid;
    std::string t1;
    bool panelAvatarExpanded = false;
    Tween avatarFold;
    std::unique_ptr<SignInAttempt> signIn_;
    /// The registration that the phone panel began, which closing the panel gives up.
    Handle<SignInAttempt> phoneRegistration_;
    // Which of the lobby's lists have arrived since the sign-in.
    bool activitiesArrived = false;
    bool chargePointsArrived = false;
    bool promotionsArrived = false;
};

}  // namespace morvelle
