/*
 * Takes the player from the opening of the login screen to the lobby, and back again at logout. A
 * start chooses between the vendor's kit, the stored account, a QQ session and the login buttons;
 * `Login` then opens the server session, and a routine loads the lobby's lists and opens it.
 * `signIn_` holds the sign-in under way: server callbacks are bound to it and host answers are
 * checked against it, so resetting it cuts off whatever is outstanding. A host answer must
 * therefore be awaited before the host is asked. Failures end in `SignInFailed`, which brings the
 * buttons back after an alert.
 */
#include "screens/lobby/login/ui_login.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include "app/build_settings.h"

#include "engine/assets/json.h"
#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/platform/url_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/game_manager.h"
#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "host/android_call.h"
#include "host/call_manager.h"
#include "host/recv_manager.h"
#include "host/sdk_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/login/host_payload.h"
#include "screens/shared/sms_panel.h"
#include "scripting/bundles/streaming_assets.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service.h"
#include "server/doll_service_manager.h"
#include "server/vendor_order.h"

namespace morvelle {
namespace {

constexpr const char* kSigningIn = "正在登录，请稍候……";
constexpr const char* kLoading = "正在努力加载，请稍候……";
constexpr const char* kAccountNotKept =
    "账号未能保存到本机，请检查存储空间。下次启动将无法自动登录，游客信息会丢失。";
constexpr const char* kSignInUnreadable = "保存的登录信息无法读取，请重新登录。";
// Signing in anew would put a new account in the place of the one that waits for its password.
constexpr const char* kPasswordOutOfReach = "暂时无法从钥匙环读取保存的密码，请解锁钥匙环后重新启动游戏。";

// The login screen runs at 1 and the lobby at 0, so paths that lead back from loading or from the
// lobby must set 1 again.
void MatchScreen(float widthOrHeight) {
    UIRoot::Instance()->MatchWidthOrHeight(widthOrHeight);
}

bool IsQQChannel() {
    return SDKManager::Instance()->GetChannelName() == "ysdk";
}

std::string Trimmed(const Bytes& bytes) {
    std::string text(bytes.begin(), bytes.end());
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // For "\n ab \n" the first kept index is 2 and the last is 3, so 3 - 2 + 1 = 2 characters
    // remain: "ab".
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

/// Whether the account stored already is `account`, as at each start on a vendor's channel, so that a full
/// disk that keeps the record from being written again loses nothing.
bool IsStored(const LocalUserInfo& account) {
    const LocalUserInfo stored = LocalUserInfo::Load();
    // The login time is left out on purpose: `KeepAccount` stamps a new one on each call, so
    // comparing it would make an unchanged account look unsaved.
    return stored.userId == account.userId && stored.password == account.password;
}

/// The login view holds the store kit's account while the app runs; the pay calls name the payer by it.
VendorAccount AccountOfLoginView() {
    const Handle<UIManager> views = UIManager::Instance();
    UI_Login* login = views ? views->GetView<UI_Login>() : nullptr;
    // Without a view manager or login view the payer is empty rather than an error.
    if (!login) return {};
    return {.uid = login->uid(), .thirdAccountInfo = login->thirdAccountInfo()};
}

// Runs during static initialisation: the comma expression registers the source and then yields
// true. The constant exists just for that side effect.
[[maybe_unused]] const bool kAccountOffered = (SetVendorAccountSource(AccountOfLoginView), true);

}  // namespace

DESCRIBE(UI_Login,
         FIELDS(panelLoginMobile, smsPanel, btnLM_OK, btnLM_Close, panelInput, container, inputNickname,
                avatar, localHeadImgIndex, loggedRoot, unloggedRoot, btnLoginVistor, btnLoginMobile,
                btnLoginWechat, btnLoginQQ, btnPolicy, btnAgreemenet, togglePolicy, btnLogins, tips, Yszn,
                btnPolicy2, btnAgreemenet2, btnSure, btnSure2),
         ACTIONS(Login_Visitor, Login_Mobile, Login_WX, Login_QQ, OnPanelLoginMobileSend,
                 OnPanelLoginMobileOK, OnPanelLoginMobileClose, OnPanelInputOK, OnPanelRandomName,
                 SelectAvatar, TogglePanelAvatar, ChangeAccountLogin))

void UI_Login::OnCreate() {
    Base::OnCreate();
    MatchScreen(1);
    ListenToHost(true);
    for (const Handle<Button>& button : {btnPolicy, btnPolicy2})
        button->onClick.Listen({this, [this] { OpenPage("隐私条款", "/privacy.html"); }});
    for (const Handle<Button>& button : {btnAgreemenet, btnAgreemenet2})
        button->onClick.Listen({this, [this] { OpenPage("用户协议", "/declaration.html"); }});
    btnSure->onClick.Listen({this, &UI_Login::AcceptPrivacyGuide});
    btnSure2->onClick.Listen({this, [] { Engine::Get().Quit(); }});
    togglePolicy->onValueChanged.Listen({this, &UI_Login::OnPolicyToggled});
    const std::string& channel = DollService::Instance()->channel;
    if (channel == "c0025" || channel == "l0025") togglePolicy->SetOn(false);
    // The listener hears of changes, so the buttons are matched to the toggle's starting state by
    // hand, after the channels above have had it cleared.
    OnPolicyToggled(togglePolicy->IsOn());
}

void UI_Login::OnDestroy() {
    // The sign-in goes first, so that no routine or server callback of it can reach a view that is
    // being taken apart.
    EndSignIn();
    ListenToHost(false);
    Base::OnDestroy();
}

void UI_Login::ListenToHost(bool listen) {
    const Handle<RecvManager> host = RecvManager::Instance();
    // The receiver may already be gone when the view is destroyed; then there is nothing to
    // unsubscribe from.
    if (!host) return;
    if (!listen) {
        // These must be the same five events as are listened to below. One added there alone would
        // stay subscribed after the view is gone.
        for (ConcreteEventWithString* event :
             {&host->onGetWXCodeHandler, &host->onGetAccountInfoHandler, &host->onGetYSDKLoginSuccHandler,
              &host->onGetYSDKLoginFailHandler, &host->onGetYSDKUserInfoHandler})
            event->Forget(*this);
        return;
    }
    host->onGetWXCodeHandler.Listen({this, &UI_Login::RecvManager_OnGetWXCodeHandler});
    host->onGetAccountInfoHandler.Listen({this, &UI_Login::RecvManager_OnGetAccountInfoHandler});
    host->onGetYSDKLoginSuccHandler.Listen({this, &UI_Login::RecvManager_OnGetYSDKLoginSuccHandler});
    host->onGetYSDKLoginFailHandler.Listen({this, &UI_Login::RecvManager_OnGetYSDKLoginFailHandler});
    host->onGetYSDKUserInfoHandler.Listen({this, &UI_Login::RecvManager_OnGetYSDKUserInfoHandler});
}

void UI_Login::OpenPage(const std::string& title, const std::string& page) const {
    // The terms live on the production server, whichever server this version plays on.
    UIManager::Instance()->OpenView("UI/UI_Webview", Tuple::Create(title, Settings().apiAddress + page));
}

void UI_Login::OnPolicyToggled(bool isOn) {
    for (const Handle<Button>& button : btnLogins) {
        if (button) button->interactable = isOn;
    }
}

// Reads the id on first use and keeps it. Code that replaces `_thirdAccountInfo` has to clear or
// set `_uid` as well, or the previous account's id would be returned. Unreadable data leaves the
// id empty, and the next call tries again.
const std::string& UI_Login::uid() {
    if (_uid.empty() && !_thirdAccountInfo.empty()) {
        try {
            _uid = HostPayload::MemberText(HostPayload::Read(_thirdAccountInfo), "openid");
        } catch (const std::exception& error) {
            Log::Warning("The vendor's account data cannot be read: {}", error.what());
        }
    }
    return _uid;
}

void UI_Login::OnOpenViewBefore(const std::any& args) {
    // Passing the label its own text keeps the template's wording; the call is made to show the
    // waiting root and hide the buttons.
    ShowWaiting(tips->text);
    const auto* config = Tuple::ToTuple<StartConfig>(args);
    ApplyConfig(config ? config->Item1 : StartConfig{});
    btnLoginWechat->SetActive(CallManager::Instance()->IsWXAppInstalled());
    if (btnLoginQQ) btnLoginQQ->SetActive(IsQQChannel());

    switch (LocalUserInfo::TakeUnreadable()) {
        case LocalUserInfo::Unreadable::No: break;
        case LocalUserInfo::Unreadable::Lost: CallManager::Instance()->Tell(kSignInUnreadable); break;
        case LocalUserInfo::Unreadable::OutOfReach: CallManager::Instance()->Tell(kPasswordOutOfReach); break;
    }
    localUserInfo = LocalUserInfo::Load();
    // With no account stored, the start pauses at this guide. `AcceptPrivacyGuide` carries on from
    // there.
    if (localUserInfo.userId == LocalUserInfo::kNoAccount) {
        Yszn->SetActive(true);
        return;
    }
    // The kit takes precedence even when an account is stored.
    if (SDKManager::Instance()->useSDKLogin()) return SignInWithVendorKit();
    SignInWithStoredAccount();
}

// The entry for the running version wins, then the one named "default", then none. With entries
// "default" and "2.1", version 2.1 gets its own entry and version 3.0 gets "default". The pointer
// refers into `config`, so it must not be kept beyond this call.
void UI_Login::ApplyConfig(const StartConfig& config) {
    const std::string& running = Engine::Get().config.appVersion;
    const auto find = [&](std::string_view version) {
        const auto found = std::ranges::find(config.VersionInfo, version, &StartConfig_Version::Version);
        return found == config.VersionInfo.end() ? nullptr : &*found;
    };
    const StartConfig_Version* entry = find(running);
    ApplyVersion(entry ? entry : find("default"));
}

// A null entry means that no settings matched: notifications and the doll background are on, empty
// goods applications are off, the super fetch code is empty, and the guest and phone buttons stay
// hidden.
void UI_Login::ApplyVersion(const StartConfig_Version* entry) {
    GameManager& game = *GameManager::Instance();
    game.enableNotification = entry ? entry->EnableNotification : true;
    game.enableEmptyApplyGoods = entry && entry->EnableEmptyApplyGoods;
    game.enableDollBackground = entry ? entry->EnableDollBackground : true;
    game.superFetchCode = entry ? entry->SuperFetchCode : "";
    game.UpdateBackground();
    btnLoginVistor->SetActive(entry && entry->OpenToVisitors);
    btnLoginMobile->SetActive(entry && entry->OpenToPhone);
}

// The ways in are tried in a fixed order: vendor kit, stored account, a session that the QQ kit
// holds, and last the login buttons.
void UI_Login::AcceptPrivacyGuide() {
    Yszn->SetActive(false);
    if (SDKManager::Instance()->useSDKLogin()) return SignInWithVendorKit();
    if (localUserInfo.userId != LocalUserInfo::kNoAccount) return SignInWithStoredAccount();
    if (IsQQChannel() && !AndroidCall::AndroidCallIns()->IsOpenIdEmpty()) {
        // The QQ kit still holds a session, and reports it once told that the screen is ready.
        ShowWaiting(kSigningIn);
        BeginSignIn();
        return AskHost(HostAnswer::kQQLogin, [] { AndroidCall::AndroidCallIns()->LoginUIReady(); });
    }
    ShowLoginButtons();
    if (IsQQChannel()) AndroidCall::AndroidCallIns()->LoginUIReady();
}

void UI_Login::SignInWithVendorKit() {
    ShowWaiting(kSigningIn);
    BeginSignIn();
    AskHostLogin(SDKManager::Instance()->GetChannelName());
}

void UI_Login::SignInWithStoredAccount() {
    ShowWaiting(kSigningIn);
    BeginSignIn();
    Login();
    if (!IsQQChannel()) return;
    // The QQ kit may bring back a session of its own, which then replaces this sign-in.
    Running().Await(HostAnswer::kQQLogin);
    // The kit is told directly and not through `AskHost`, so no give-up timer runs: a silent kit
    // must not fail a stored login that is going well. Whichever comes first wins. The server's
    // answer stops the wait for the kit, while the kit's answer begins a new sign-in, which aborts
    // this login.
    AndroidCall::AndroidCallIns()->LoginUIReady();
}

void UI_Login::ShowWaiting(const std::string& text) {
    tips->text = text;
    loggedRoot->SetActive(true);
    unloggedRoot->SetActive(false);
}

void UI_Login::ShowLoginButtons() {
    // `BeginButtonLogin` refuses to start while this flag is set, so showing the buttons without
    // clearing it would leave them dead.
    isLogging = false;
    loggedRoot->SetActive(false);
    unloggedRoot->SetActive(true);
}

// A reference to the previous attempt dangles after this call, so callers must use the one
// returned here.
SignInAttempt& UI_Login::BeginSignIn() {
    EndSignIn();
    signIn_ = std::make_unique<SignInAttempt>();
    return *signIn_;
}

SignInAttempt& UI_Login::Running() {
    return signIn_ ? *signIn_ : BeginSignIn();
}

// Destroying the attempt also aborts the login request that it keeps. A pending `Invoke` and a
// server session already begun are not touched; `AbandonSignIn` sees to those.
void UI_Login::EndSignIn() {
    // The view's routines, the lobby's loading and the give-up on a kit, belong to the sign-in.
    StopAllRoutines();
    signIn_.reset();
}

void UI_Login::AbandonSignIn() {
    EndSignIn();
    ForgetKitAccount();
    // `Logout` may have scheduled this call. If it still ran, `AskHost` would begin a fresh
    // sign-in after the player had left.
    CancelInvoke("ChangeAccountLogin");
    panelInput->SetActive(false);
    // The server login may have succeeded while the lobby was still loading. The screen match may
    // then be at 0 already, so it is set back along with the session.
    if (DollServiceManager::Instance()->loggedIn) {
        MatchScreen(1);
        DollServiceManager::Instance()->EndSession();
    }
    ShowLoginButtons();
}

void UI_Login::Back(bool /*playAnimation*/) {
    if (panelLoginMobile->IsActive()) return OnPanelLoginMobileClose();
    // Once the lobby is open no attempt exists, so the key does nothing here.
    if (signIn_) AbandonSignIn();
}

// The wait and its timer are set up before the host is asked. An answer that arrives during `ask`
// is then accepted, and if it ends the sign-in, the timer is stopped with it.
void UI_Login::AskHost(HostAnswer answer, const std::function<void()>& ask) {
    Running().Await(answer);
    StartRoutine(CGiveUpOnHost(signIn_.get(), answer));
    ask();
}

void UI_Login::AskHostLogin(const std::string& kit) {
    const HostAnswer answer = kit == "wx"   ? HostAnswer::kWeChatCode
                              : kit == "qq" ? HostAnswer::kQQLogin
                                            : HostAnswer::kVendorAccount;
    // Capturing `kit` by reference holds because `AskHost` calls the function before it returns
    // and does not keep it.
    AskHost(answer, [&kit] { CallManager::Instance()->Login(kit); });
}

// The gate for host answers. Taking one clears the wait, so a second report of the same login, or
// one that comes after the player went back, is refused.
bool UI_Login::TakeHostAnswer(HostAnswer answer) {
    if (!signIn_ || !signIn_->Awaits(answer)) {
        Log::Info("A login answer that no sign-in waits for is let go");
        return false;
    }
    signIn_->StopAwaiting();
    return true;
}

Routine UI_Login::CGiveUpOnHost(Handle<SignInAttempt> attempt, HostAnswer answer) {
    co_await Seconds(kHostLoginSeconds);
    // The handle is empty if the sign-in has ended. If it lives on but the answer came, or it now
    // waits for something else, the timer has no say either.
    if (!attempt || !attempt->Awaits(answer)) co_return;
    Log::Warning("The login kit did not answer within {} s", kHostLoginSeconds);
    SignInFailed();
}

void UI_Login::KeepAccount(std::int64_t userId, const std::string& password, int loginType) {
    localUserInfo = {
        .userId = userId, .password = password, .lastLoginTime = Time().Calendar(), .loginType = loginType};
    // A failed save does not matter if the same account is already on disk.
    if (localUserInfo.Save() || IsStored(localUserInfo)) return Login();
    // The player may still play now, but is told before the account is lost.
    SignInAttempt& attempt = Running();
    // The login goes on from the message's callback, which is bound to the attempt: if the player
    // leaves the sign-in first, it does not happen.
    CallManager::Instance()->Tell(kAccountNotKept, {&attempt, [this](int) { Login(); }});
}

// Logs in with whatever `localUserInfo` holds, so callers fill it first: from storage, from a
// registration or from the QQ check. Both callbacks are bound to the attempt, and so go unanswered
// once it is replaced.
void UI_Login::Login() {
    SignInAttempt& attempt = Running();
    attempt.KeepLogin(
        DollServiceManager::Instance()->Login(localUserInfo.userId, localUserInfo.password,
                                              {&attempt,
                                               [this](const LoginResponse&) {
                                                   // Signed in: no login kit's answer is taken any more.
                                                   Running().StopAwaiting();
                                                   StartRoutine(CSendImportantRequestsAndGoNext());
                                                   GameManager::Instance()->SendUnimportantRequests();
                                               }},
                                              {&attempt, [this](int) { SignInFailed(); }}));
}

void UI_Login::SignInFailed() {
    EndSignIn();
    // Whatever the kit reported for this sign-in, as after a failed account switch, belongs to nobody now.
    ForgetKitAccount();
    // Bound to the view and not to the attempt, which no longer exists at this point; otherwise
    // the buttons would not come back.
    CallManager::Instance()->Alert("提示", "登录时发生错误，请稍候再试。", "确定",
                                   {this, [this](int) { ShowLoginButtons(); }});
}

void UI_Login::ForgetKitAccount() {
    _thirdAccountInfo.clear();
    _uid.clear();
    t1.clear();
}

void UI_Login::RegistrationFailed(int errorCode) {
    // A network failure has no server code to handle, so the player sees just the general alert.
    if (errorCode != DollServiceManager::networkErrorCode)
        DollServiceManager::Instance()->HandleErrorCode(errorCode);
    SignInFailed();
}

// Loading starts after the server login, so unlike a failed registration this has an open session
// to end.
void UI_Login::LoadingFailed(int errorCode) {
    MatchScreen(1);
    DollServiceManager::Instance()->EndSession();
    RegistrationFailed(errorCode);
}

// A failure of any of the lists ends the sign-in, and this routine with it.
Routine UI_Login::CSendImportantRequestsAndGoNext() {
    DollServiceManager& server = *DollServiceManager::Instance();
    SignInAttempt& attempt = Running();
    // Cleared before the requests go out. Flags left set by an earlier sign-in would let the waits
    // below pass at once, with lists still missing.
    activitiesArrived = chargePointsArrived = promotionsArrived = false;
    tips->text = kLoading;
    server.Activity({&attempt, [this](const auto&) { activitiesArrived = true; }},
                    {&attempt, [this](int code) { LoadingFailed(code); }});
    co_await Until([this] { return activitiesArrived; });

    const std::string& coverMask = GameManager::Instance()->coverMaskPicURL;
    if (!coverMask.empty()) {
        // Nothing waits for this picture. Its callback belongs to the server manager, so it may
        // still arrive after the lobby has opened and the attempt is gone.
        NetworkAssetsManager::Instance()->SetAsyncTexture(
            coverMask, {&server, [&server](TexturePtr picture) { server.coverMask = std::move(picture); }});
    }
    server.ChargePoint({&attempt, [this](const auto&) { chargePointsArrived = true; }},
                       {&attempt, [this](int code) { LoadingFailed(code); }});
    co_await Seconds(0.2);
    server.Promotion({&attempt, [this](const auto&) { promotionsArrived = true; }},
                     {&attempt, [this](int code) { LoadingFailed(code); }});
    // The two lists may come in either order; the charge points may even have arrived during the
    // pause above.
    co_await Until([this] { return chargePointsArrived && promotionsArrived; });

    MatchScreen(0);
    co_await EndOfFrame();
    isLogging = false;
    const UrlLoader script(StreamingAssetsUtil::StreamingAssetURLForPath("ui_home.lua"));
    co_await script.Done();
    if (script.Failed()) {
        Log::Warning("The lobby's script cannot be read: {}", script.Error());
        co_return LoadingFailed(DollServiceManager::networkErrorCode);
    }
    // Hidden before the lobby opens, and shown again if it cannot, so that the alert appears over
    // a visible login screen.
    SetActive(false);
    if (!UIManager::Instance()->OpenView("UI/UI_Home", {}, Trimmed(script.Content()))) {
        SetActive(true);
        co_return LoadingFailed(DollServiceManager::networkErrorCode);
    }
    // Stays last, because it stops the view's routines and this is one of them. It also leaves
    // `Back` with nothing to abandon while the lobby is open.
    EndSignIn();
}

// Continues the sign-in that `Logout` began. The new account arrives as a vendor account answer,
// just as after a first login.
void UI_Login::ChangeAccountLogin() {
    AskHost(HostAnswer::kVendorAccount, [] { CallManager::Instance()->ChangeAccountLogin(); });
}

void UI_Login::Logout() {
    SetActive(true);
    MatchScreen(1);
    LocalUserInfo::Delete();
    if (UI_Home* lobby = UIManager::Instance()->GetView<UI_Home>()) {
        // Taken off the view stack before its node is destroyed, so the stack does not hold a
        // destroyed view.
        UIManager::Instance()->RemoveView(lobby);
        lobby->node().Destroy();
    }
    DollServiceManager::Instance()->EndSession();
    // The next player may sign in another way, and must not pay in this one's name.
    ForgetKitAccount();
    if (SDKManager::Instance()->needChangeAccountWhenLogout()) {
        ShowWaiting(kSigningIn);
        // Begun now and not when the delayed call runs, so that the back key has a sign-in to
        // abandon during those 0.6 seconds.
        BeginSignIn();
        Invoke("ChangeAccountLogin", 0.6f);
        return;
    }
    // The QQ kit keeps a session of its own, which deleting the stored account does not end.
    if (IsQQChannel()) AndroidCall::AndroidCallIns()->Logout();
    ShowLoginButtons();
}

}  // namespace morvelle
