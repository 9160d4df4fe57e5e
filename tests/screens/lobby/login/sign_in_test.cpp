/*
 * Disturbs sign-ins and checks what they leave behind. Tests hold back a server answer or script a
 * kit into silence, end the wait with the back key, a close button or the time limit, and then
 * release the answer or play a late callback with `host`. The outcome is read from the number of
 * requests, the stored account, the service manager's session and the view on top. In the login
 * view, `loggedRoot` is active while a sign-in runs and `unloggedRoot` once the player can choose
 * again.
 */
#include "engine/platform/http.h"
#include "engine/ui/text.h"
#include "frame/stored_records.h"
#include "screens/lobby/login/login_test.h"
#include "screens/lobby/login/ui_login.h"
#include "screens/shared/sms_panel.h"
#include "server/doll_service_manager.h"
#include "support/case_names.h"

// One sign-in runs at a time, every ask of a login kit ends, and an answer that no sign-in waits for changes
// nobody's account.
namespace morvelle {
namespace {

constexpr const char* kSignInFailed = "登录时发生错误，请稍候再试。";

UI_Login& LoginView() {
    return *UIManager::Instance()->GetView<UI_Login>();
}

/// A kit's answer that arrives while the player is already in the lobby.
struct LateAnswer {
    const char* name;
    const char* callback;
    const char* payload;
};

void PrintTo(const LateAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

class LateAnswers : public LoginTest, public testing::WithParamInterface<LateAnswer> {};

TEST_P(LateAnswers, LeaveThePlayerInTheLobbyUnderTheirOwnAccount) {
    Run("tap btnSure");
    Run("tap btnLoginVistor");
    ExpectLobby();
    // The account that must survive; it is compared below with both the stored id and the one in
    // the running session.
    const std::int64_t guest = LocalUserInfo::Load().userId;

    Run(fmt::format("host {} {}", GetParam().callback, GetParam().payload));
    Wait(2);
    // The one registration is the guest's own, so a second would mean that the late answer had
    // started another sign-in.
    EXPECT_EQ(sandbox.Requests("register").size(), 1u);
    EXPECT_EQ(LocalUserInfo::Load().userId, guest);
    EXPECT_EQ(DollServiceManager::Instance()->loggedUserId, guest);
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Home");
}

INSTANTIATE_TEST_SUITE_P(
    OfEveryKit, LateAnswers,
    testing::Values(LateAnswer{"WeChatCode", "Platform2Zenet_OnGetWXCode", "latecode"},
                    LateAnswer{"VendorGuestAccount", "Platform2Zenet_OnGetAccountInfo", R"({"loginType":0})"},
                    LateAnswer{
                        "QQProfile", "Platform2Zenet_OnGetYSDKUserInfo",
                        R"({"nickname":"迟到","picture_large":"","gender":"男","openid":"late_qq_player"})"}),
    [](const auto& info) { return std::string(info.param.name); });

/// A sign-in that the player leaves with the back key, by what it waits for.
struct AbandonedWait : NamedCase {
    const char* button;
    const char* heldPath;  ///< The server's answer that is held back, if any.
};

class BackKey : public LoginTest, public testing::WithParamInterface<AbandonedWait> {};

TEST_P(BackKey, EndsTheWaitAndLetsTheLateAnswersGo) {
    // The kit stays silent in all cases, but only the WeChat button waits for it; the guest button
    // goes to the server, where `heldPath` stops it.
    Host().Script("Zenet2Platform_Login", [](const auto&) { return engine::HostResult(); });
    if (GetParam().heldPath) sandbox.Inject(GetParam().heldPath, sandbox::Fault::Hold());
    Run("tap btnSure");
    Run(fmt::format("tap {}", GetParam().button));
    Wait(1);
    ASSERT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Login");
    ASSERT_TRUE(LoginView().loggedRoot->IsActiveInScene());
    // The count depends on the case: the silent WeChat kit has given no code to register with,
    // while the wait for the lobby's lists comes after a registration. So the check below compares
    // with this number and not with a fixed one.
    const std::size_t registrations = sandbox.Requests("register").size();

    Run("back");
    EXPECT_TRUE(LoginView().unloggedRoot->IsActiveInScene());
    EXPECT_FALSE(LoginView().loggedRoot->IsActiveInScene());
    EXPECT_FALSE(DollServiceManager::Instance()->loggedIn);

    // Lets the held answer go, and the WeChat code follows at once, so both kinds of late answer
    // reach a view that no longer waits for them.
    sandbox.ClearFaults();
    Run("host Platform2Zenet_OnGetWXCode latecode");
    Wait(2);
    EXPECT_EQ(sandbox.Requests("register").size(), registrations);
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Login");
    EXPECT_FALSE(DollServiceManager::Instance()->loggedIn);
    EXPECT_EQ(Host().OpenDialog(), nullptr);

    // A fresh sign-in has to work afterwards, which shows that the abandoned one blocks nothing.
    Run("tap btnLoginVistor");
    ExpectLobby();
}

INSTANTIATE_TEST_SUITE_P(OfEverySignIn, BackKey,
                         testing::Values(AbandonedWait{{"ForTheWeChatKit"}, "btnLoginWechat", nullptr},
                                         AbandonedWait{{"ForTheRegistration"}, "btnLoginVistor", "register"},
                                         AbandonedWait{{"ForTheLobbysLists"}, "btnLoginVistor", "activity"}),
                         ByName());

TEST_F(LoginTest, TheBackKeyClosesThePhonePanel) {
    Run("tap btnSure");
    Run("tap btnLoginMobile");
    Run("until btnLM_OK");
    Run("tap inputPhoneNum");
    Run("type 13800001234");
    Run("back");
    EXPECT_FALSE(LoginView().panelLoginMobile->IsActive());
    EXPECT_TRUE(LoginView().unloggedRoot->IsActiveInScene());
    Run("tap btnLoginMobile");
    EXPECT_EQ(LoginView().smsPanel->PhoneNumber(), "") << "closed as its close button closes it";
}

TEST_F(LoginTest, TheAsksOfASessionLeftWithTheBackKeyEndWithIt) {
    // Stops the first session between its sign-in and the lobby, where the lists are still being
    // loaded.
    sandbox.Inject("activity", sandbox::Fault::Hold());
    Run("tap btnSure");
    Run("tap btnLoginVistor");
    Run("until 正在努力加载，请稍候……");
    Run("back");
    sandbox.ClearFaults();
    Run("tap btnLoginVistor");
    ExpectLobby();
    // Gives requests left over from the first session time to show up before they are counted.
    Wait(3);
    // The next session's own, once each: none of the session that the player left is sent after it ended.
    EXPECT_EQ(sandbox.Requests("catchhistory").size(), 1u);
    EXPECT_EQ(sandbox.Requests("getfreemailstamps").size(), 1u);
    // Nor may a request have been given up with a line in the log.
    EXPECT_EQ(log.Take("Not sent"), 0);
}

/// How the player closes the phone panel.
struct PanelClosing : NamedCase {
    const char* command;
};

class ClosingThePhonePanel : public LoginTest, public testing::WithParamInterface<PanelClosing> {};

TEST_P(ClosingThePhonePanel, GivesUpTheRegistrationThatItStarted) {
    Run("tap btnSure");
    Run("tap btnLoginMobile");
    Run("tap inputPhoneNum");
    Run("type 13800001234");
    Run("tap btnLM_Send");
    Wait(1);
    Run("tap inputCode");
    Run("type 123456");
    // Held only now, after the code was sent, and before the tap that starts the registration;
    // otherwise the answer could arrive before the panel is closed.
    sandbox.Inject("register", sandbox::Fault::Hold());
    Run("tap btnLM_OK");
    Wait(0.5);
    Run(GetParam().command);
    ASSERT_TRUE(LoginView().unloggedRoot->IsActiveInScene());

    sandbox.ClearFaults();
    Wait(2);
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Login");
    EXPECT_TRUE(LoginView().unloggedRoot->IsActiveInScene());
    EXPECT_FALSE(DollServiceManager::Instance()->loggedIn);
    EXPECT_EQ(LocalUserInfo::Load().userId, LocalUserInfo::kNoAccount) << "no account kept for the player";
    // A running countdown reads as a number followed by " s". Closing the panel ends the
    // registration but must not reset the wait for another code.
    EXPECT_TRUE(LoginView().smsPanel->sendLabel->text.ends_with(" s")) << "the code's countdown goes on";
}

INSTANTIATE_TEST_SUITE_P(WhileItsRegistrationRuns, ClosingThePhonePanel,
                         testing::Values(PanelClosing{{"WithTheBackKey"}, "back"},
                                         PanelClosing{{"WithItsCloseButton"}, "tap btnLM_Close"}),
                         ByName());

class VendorKit : public LoginTest {
protected:
    VendorKit() : LoginTest("c1004") {}
};

TEST_F(VendorKit, TheBackKeyLetsGoOfTheAccountOfTheSignInItEnds) {
    // Stops the sign-in after the kit has named the account and before the server says whether it
    // exists, the moment when the view holds an account that is not signed in yet.
    sandbox.Inject("isregister", sandbox::Fault::Hold());
    Run("tap btnSure");
    Run("answer -1");
    Wait(1);
    ASSERT_FALSE(LoginView().thirdAccountInfo().empty());
    Run("back");
    EXPECT_TRUE(LoginView().thirdAccountInfo().empty());
    EXPECT_TRUE(LoginView().uid().empty());
    EXPECT_TRUE(LoginView().unloggedRoot->IsActiveInScene());
    sandbox.ClearFaults();
}

TEST_F(VendorKit, TheBackKeyClosesTheNamePanelAndNamesNobody) {
    Run("tap btnSure");
    Run("answer -1");
    Run("until btnInputOK");
    Run("tap inputNickname");
    Run("type 小熊");
    Run("back");
    EXPECT_FALSE(LoginView().panelInput->IsActive());
    EXPECT_TRUE(LoginView().unloggedRoot->IsActiveInScene());
    EXPECT_TRUE(LoginView().thirdAccountInfo().empty()) << "the kit's new account is let go with its panel";

    Run("tap btnLoginVistor");
    ExpectLobby();
    EXPECT_EQ(sandbox.Requests("register").size(), 1u) << "the guest's alone";
    // Type 0 is a guest: nothing of the vendor account may reach the sign-in that follows it.
    EXPECT_EQ(LastRequest("register")["third_type"], 0);
}

class AccountSwitchChannel : public LoginTest {
protected:
    AccountSwitchChannel() : LoginTest("c1005") {}
};

TEST_F(AccountSwitchChannel, GivesUpOnTheSwitchAfterALogoutThatTheKitNeverAnswers) {
    Run("tap btnSure");
    Run("answer -1");
    Run("until btnInputOK");
    Run("tap btnInputOK");
    ExpectLobby();

    // On this channel logging out asks the kit to switch accounts, so the login view waits for the
    // kit again and the same time limit applies.
    LoginView().Logout();
    Wait(1);
    ASSERT_NE(Host().OpenDialog(), nullptr);
    EXPECT_EQ(Host().OpenDialog()->title, "用魅族账号切换账号");
    // Dismissing the dialog brings no account back, so the wait runs until the limit.
    Run("answer -2");
    Wait(UI_Login::kHostLoginSeconds + 1);
    ASSERT_TRUE(DialogSays(kSignInFailed));
    Run("answer -1");
    EXPECT_TRUE(LoginView().unloggedRoot->IsActiveInScene());
}

class QQKit : public LoginTest {
protected:
    QQKit() : LoginTest("c1009") {}

    /// A new QQ player, whose account is stored and whose session the kit keeps.
    void SignUp() {
        Run("tap btnSure");
        Run("tap btnLoginQQ");
        Run("answer -1");
        ExpectLobby();
    }

    /// A new login view signs in with the stored account, and the kit reports its session to it as well.
    void OpenANewLoginView() {
        Run("host Platform2Zenet_OnCustomAction LogoutFromUserCenter");
        // Waits for the lobby by name, where `ExpectLobby` stops waiting as soon as any view other
        // than `UI_Login` is on top.
        for (int second = 0; second < 15 && UIManager::Instance()->ActiveViewName() != "UI_Home"; ++second)
            Wait(1);
    }
};

TEST_F(QQKit, GivesUpOnASessionThatTheKitNeverReports) {
    // The kit claims to have a session, and the next script keeps it from ever reporting one, so
    // the view waits without the player having tapped a login button.
    Host().Script("Zenet2Platform_IsOpenIdEmpty", [](const auto&) { return engine::HostResult(false); });
    Host().Script("Zenet2Platform_LoginUIReady", [](const auto&) { return engine::HostResult(); });
    Run("tap btnSure");
    EXPECT_EQ(LoginView().tips->text, "正在登录，请稍候……");
    Wait(UI_Login::kHostLoginSeconds + 1);
    EXPECT_TRUE(DialogSays(kSignInFailed));
}

TEST_F(QQKit, TheSessionThatTheKitBringsBackReplacesTheSignInWithTheStoredAccount) {
    SignUp();
    OpenANewLoginView();
    Wait(2);
    // The message after `<<` is evaluated only if the check fails, when there is a dialog to read
    // it from.
    EXPECT_EQ(Host().OpenDialog(), nullptr) << Host().OpenDialog()->message;
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Home");
    EXPECT_TRUE(DollServiceManager::Instance()->loggedIn);
}

TEST_F(QQKit, TheReplacedSignInAnsweredLastLeavesTheSessionAlone) {
    SignUp();
    sandbox.Inject("login", sandbox::Fault::Hold());
    // While a request is held the frames do not wait for the answers of the others, so the new lobby's lists
    // would come in the time of the machine alone. Once the kit's session has replaced the sign-in whose
    // login is held, which its own existence check shows, that login is given up and every answer can come.
    const std::size_t checks = sandbox.Requests("isregister").size();
    engine::Use<engine::Http>().WaitOnlyWhile(
        [this, checks] { return sandbox.Held() == 0 || sandbox.Requests("isregister").size() > checks; });
    OpenANewLoginView();
    ASSERT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Home");
    // A copy of the token from the kit's session. The held login is released below, and its answer
    // must not put another in its place.
    const std::string token = DollServiceManager::Instance()->loginResponse->token;

    sandbox.ClearFaults();
    Wait(2);
    // Must hold before the next line reads the token through it; a late answer that cleared the
    // session would fail here.
    ASSERT_TRUE(DollServiceManager::Instance()->loginResponse);
    EXPECT_EQ(DollServiceManager::Instance()->loginResponse->token, token);
}

}  // namespace
}  // namespace morvelle
