/*
 * Turns a guest, WeChat, QQ, vendor or phone login into a user id and password from the server.
 * Guests, WeChat and phone players register directly, while QQ and vendor accounts are first
 * checked for an existing registration. Host answers pass through `TakeHostAnswer` before they
 * act, and server callbacks are bound to the running attempt. For a new vendor account,
 * `_thirdAccountInfo` and `t1` carry the kit's data from the account answer to the name panel,
 * whose confirmation registers it.
 */
#include <nlohmann/json.hpp>

#include "engine/assets/json.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/ui_root.h"
#include "host/android_call.h"
#include "host/call_manager.h"
#include "host/sdk_manager.h"
#include "screens/lobby/login/account_params.h"
#include "screens/lobby/login/host_payload.h"
#include "screens/lobby/login/ui_login.h"
#include "screens/shared/sms_panel.h"
#include "server/doll_service_manager.h"

// The ways to an account: each ends with the server's user id and password in `KeepAccount`.
namespace morvelle {
namespace {

constexpr const char* kSigningIn = "正在登录，请稍候……";
// Matches the avatar addresses, which cover indices 0 to 31.
constexpr int kAvatarCount = 32;
// Heights of the avatar grid, open and closed, that `TogglePanelAvatar` moves between.
constexpr float kAvatarsUnfolded = 1000;
constexpr float kAvatarsFolded = 320;

// These numbers are passed to the server as the account type and kept in the stored account as its
// login type, so they cannot be renumbered freely.
enum ThirdType { kGuest = 0, kWeChat = 1, kQQ = 11, kPhone = 12 };
/// The vendor account data's "loginType" that asks for a guest account, and the one that logs in by token.
constexpr int kVendorGuest = 0;
constexpr int kVendorToken = 10;

std::string RandomName() {
    return DollServiceManager::RandomName(Random().Int(0, 10) < 9, Random().Int(2, 4));
}

using HostPayload::MemberText;

}  // namespace

// `isLogging` stays set until the buttons are shown again or the lobby is about to open, so a
// double tap starts one login.
bool UI_Login::BeginButtonLogin() {
    if (isLogging) return false;
    isLogging = true;
    ShowWaiting(kSigningIn);
    BeginSignIn();
    return true;
}

// `type` goes to the server with the registration, while `loginType` is held back for the account
// record that `KeepAccount` writes.
void UI_Login::Register(const std::string& userName, const std::string& headImg, int sex, int type,
                        const std::string& thirdParam, int loginType) {
    SignInAttempt& attempt = Running();
    DollServiceManager::Instance()->Register(
        userName, headImg, sex, type, thirdParam,
        {&attempt,
         [this, loginType](std::int64_t userId, const std::string& password) {
             KeepAccount(userId, password, loginType);
         }},
        {&attempt, [this](int code) { RegistrationFailed(code); }});
}

void UI_Login::Login_Visitor() {
    if (!BeginButtonLogin()) return;
    Register("", "", 1, kGuest, "", kGuest);
}

void UI_Login::Login_WX() {
    if (!BeginButtonLogin()) return;
    AskHostLogin("wx");
}

void UI_Login::Login_QQ() {
    if (!BeginButtonLogin()) return;
    AskHostLogin("qq");
}

void UI_Login::RecvManager_OnGetWXCodeHandler(const std::string& code) {
    if (!TakeHostAnswer(HostAnswer::kWeChatCode)) return;
    // The code is handed over bare as the third parameter, unlike the JSON that QQ and phone
    // accounts send.
    Register("", "", 1, kWeChat, code, kWeChat);
}

void UI_Login::RecvManager_OnGetYSDKLoginSuccHandler(const std::string& info) {
    if (!TakeHostAnswer(HostAnswer::kQQLogin)) return;
    // The kit's account replaces a sign-in with the stored one that may be under way.
    SignInAttempt& attempt = BeginSignIn();
    ShowWaiting(kSigningIn);
    try {
        // A login without an "openid" gives an empty id here and does not throw; a payload that is
        // no JSON object does.
        _uid = MemberText(HostPayload::Read(info), "openid");
    } catch (const std::exception& error) {
        Log::Warning("The QQ kit's login cannot be read: {}", error.what());
        return SignInFailed();
    }
    IsRegisterRequest request;
    request.openid = _uid;
    DollServiceManager::Instance()->IsRegister(
        request,
        {&attempt,
         [this](std::int64_t userId, const std::string& password) {
             // The QQ kit keeps its own session, so a known QQ account is not remembered here.
             localUserInfo = {.userId = userId,
                              .password = password,
                              .lastLoginTime = Time().Calendar(),
                              .loginType = kQQ};
             LocalUserInfo::Delete();
             Login();
         }},
        {&attempt, [this](int code, const std::string&) {
             // An unregistered account is the way on and not a failure: the same attempt now waits
             // for a second answer, the user's name and picture, with which the account is
             // registered. Other codes end the sign-in.
             if (code != DollServiceManager::notRegisteredErrorCode) return RegistrationFailed(code);
             AskHost(HostAnswer::kQQUser, [] { AndroidCall::AndroidCallIns()->QueryUserInfo(); });
         }});
}

void UI_Login::RecvManager_OnGetYSDKLoginFailHandler(const std::string& /*info*/) {
    // The host reports a failed or cancelled login of the WeChat kit as it does one of the QQ kit.
    const bool weChat = signIn_ && signIn_->Awaits(HostAnswer::kWeChatCode);
    // When neither login is awaited, as after the player has gone back, the report is dropped here
    // and no alert appears.
    if (!TakeHostAnswer(weChat ? HostAnswer::kWeChatCode : HostAnswer::kQQLogin)) return;
    SignInFailed();
}

void UI_Login::RecvManager_OnGetYSDKUserInfoHandler(const std::string& info) {
    if (!TakeHostAnswer(HostAnswer::kQQUser)) return;
    try {
        const Json user = HostPayload::Read(info);
        // A missing or different gender counts as 2.
        const int sex = MemberText(user, "gender") == "男" ? 1 : 2;
        Register(MemberText(user, "nickname"), MemberText(user, "picture_large"), sex, kQQ,
                 AccountParams::OpenIdThirdParam(MemberText(user, "openid")), kQQ);
    } catch (const std::exception& error) {
        Log::Warning("The QQ kit's user cannot be read: {}", error.what());
        SignInFailed();
    }
}

void UI_Login::RecvManager_OnGetAccountInfoHandler(const std::string& info) {
    if (!TakeHostAnswer(HostAnswer::kVendorAccount)) return;
    int loginType = 0;
    IsRegisterRequest request;
    try {
        const Json account = HostPayload::Read(info);
        loginType = HostPayload::LoginType(account);
        // Stored once the login type has been read, so that a payload without one leaves no
        // account behind. The cached id is cleared with it, since it may belong to an earlier
        // account.
        _thirdAccountInfo = info;
        _uid.clear();
        if (loginType == kVendorGuest) {
            // `Login_Visitor` would return at once if the flag were still set. It then begins an
            // attempt of its own in place of this one.
            isLogging = false;
            return Login_Visitor();
        }
        if (loginType == kVendorToken) {
            // A token login has no open id to send. The server names the user instead, in the
            // failed check below.
            request.samsungToken = MemberText(account, "authtoken");
        } else {
            _uid = MemberText(account, "openid");
            request.openid = _uid;
        }
    } catch (const std::exception& error) {
        Log::Warning("The vendor's account data cannot be read: {}", error.what());
        return SignInFailed();
    }
    ShowWaiting(kSigningIn);
    SignInAttempt& attempt = Running();
    DollServiceManager::Instance()->IsRegister(
        request,
        {&attempt,
         [this, loginType](std::int64_t userId, const std::string& password) {
             // A known account skips the name panel and logs in directly.
             KeepAccount(userId, password, loginType);
         }},
        {&attempt, [this, loginType](int code, const std::string& samsungUid) {
             if (code != DollServiceManager::notRegisteredErrorCode) return RegistrationFailed(code);
             // Kept for `ChannelAccountJson`, which builds the Samsung registration from this id
             // alone.
             if (loginType == kVendorToken) t1 = samsungUid;
             OpenNamePanel();
         }});
}

// The sign-in stays alive while the player types. No timer limits it, as the kit's answer has
// already been taken, but the back key still abandons it.
void UI_Login::OpenNamePanel() {
    SelectAvatar(Random().Int(0, kAvatarCount));
    inputNickname->SetText(RandomName());
    panelInput->SetActive(true);
}

void UI_Login::OnPanelRandomName() {
    inputNickname->SetText(RandomName());
}

void UI_Login::SelectAvatar(int i) {
    const auto& avatars = UIRoot::Instance()->fakeAvatars;
    // An index without a picture leaves both the stored index and the shown avatar as they were,
    // so the two always agree.
    if (i < 0 || i >= static_cast<int>(avatars.size())) return;
    localHeadImgIndex = i;
    avatar->sprite = avatars[i];
}

void UI_Login::TogglePanelAvatar() {
    RectTransform& grid = *container;
    // Shifts `sizeDelta.y` by the height still missing. With a `sizeDelta.y` of -100 and a height
    // of 320, unfolding aims at -100 + 1000 - 320 = 580, a change of 680 that brings the height to
    // 1000. Since the present height is read, a press in the middle of a fold also ends at the
    // right size.
    avatarFold = TweenField(
        grid, grid.sizeDelta.y,
        grid.sizeDelta.y + (panelAvatarExpanded ? kAvatarsFolded : kAvatarsUnfolded) - grid.Height(), 0.2f);
    panelAvatarExpanded = !panelAvatarExpanded;
}

void UI_Login::OnPanelInputOK() {
    const std::string name = inputNickname->GetText();
    // A refused name leaves the panel open for another try.
    if (const std::string problem = AccountParams::NameProblem(name); !problem.empty()) {
        CallManager::Instance()->Alert("提示", problem, "知道了", Callback<int>::Unowned([](int) {}));
        return;
    }
    panelInput->SetActive(false);
    // Without vendor data there is no account to register, so the panel just closes.
    if (_thirdAccountInfo.empty()) return;
    const SDKManager& sdk = *SDKManager::Instance();
    std::string account;
    try {
        account = AccountParams::ChannelAccountJson(sdk.GetChannelName(), _thirdAccountInfo, name, t1);
    } catch (const std::exception& error) {
        Log::Warning("The vendor's account data cannot be read: {}", error.what());
        return SignInFailed();
    }
    SignInAttempt& attempt = Running();
    DollServiceManager::Instance()->Register(
        name, AccountParams::AvatarAddress(localHeadImgIndex), 1, sdk.GetLoginType(), account,
        {&attempt,
         [this, name](std::int64_t userId, const std::string& password) {
             // The role is reported on this path because the account is new here and its name was
             // just chosen.
             if (SDKManager::Instance()->needReportRoleInfo())
                 CallManager::Instance()->ReportRoleInfo(std::to_string(userId), name);
             KeepAccount(userId, password, SDKManager::Instance()->GetLoginType());
         }},
        {&attempt, [this](int code) { RegistrationFailed(code); }});
}

void UI_Login::Login_Mobile() {
    panelLoginMobile->SetActive(true);
}

void UI_Login::OnPanelLoginMobileSend() {
    smsPanel->Send();
}

void UI_Login::OnPanelLoginMobileOK() {
    // Checked before a sign-in begins, so an incomplete form leaves a running one alone.
    if (!smsPanel->CheckFilled()) return;
    SignInAttempt& attempt = BeginSignIn();
    // Remembered so that closing the panel can tell this registration from a sign-in begun another
    // way.
    phoneRegistration_ = &attempt;
    DollServiceManager::Instance()->Register(
        RandomName(), "", 1, kPhone,
        AccountParams::PhoneThirdParam(smsPanel->PhoneNumber(), smsPanel->Code(), smsPanel->sms_msgid),
        {&attempt,
         [this](std::int64_t userId, const std::string& password) {
             // The panel is cleared and hidden on success only. After a refused code it stays open
             // with its inputs, so the player can correct them.
             smsPanel->ResetSendButton();
             smsPanel->ClearInputs();
             panelLoginMobile->SetActive(false);
             ShowWaiting(kSigningIn);
             KeepAccount(userId, password, SDKManager::Instance()->GetLoginType());
         }},
        {&attempt, [](int) { TellAboutPhone("验证码校验失败。"); }});
}

// The success path above hides the panel itself and does not call this, which would end the
// sign-in that it is about to continue.
void UI_Login::OnPanelLoginMobileClose() {
    smsPanel->ClearInputs();
    panelLoginMobile->SetActive(false);
    // The player who closes the panel gives up its registration, so that its late answer signs nobody in.
    if (phoneRegistration_ && phoneRegistration_ == signIn_.get()) EndSignIn();
}

}  // namespace morvelle
