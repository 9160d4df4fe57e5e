#include "engine/ui/text.h"
#include "frame/stored_records.h"
#include "screens/lobby/login/login_test.h"
#include "screens/lobby/login/ui_login.h"
#include "server/doll_service_manager.h"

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
    const std::int64_t guest = LocalUserInfo::Load().userId;

    Run(fmt::format("host {} {}", GetParam().callback, GetParam().payload));
    Wait(2);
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

    LoginView().Logout();
    Wait(1);
    ASSERT_NE(Host().OpenDialog(), nullptr);
    EXPECT_EQ(Host().OpenDialog()->title, "用魅族账号切换账号");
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
        for (int second = 0; second < 15 && UIManager::Instance()->ActiveViewName() != "UI_Home"; ++second)
            Wait(1);
    }
};

TEST_F(QQKit, GivesUpOnASessionThatTheKitNeverReports) {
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
    EXPECT_EQ(Host().OpenDialog(), nullptr) << Host().OpenDialog()->message;
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Home");
    EXPECT_TRUE(DollServiceManager::Instance()->loggedIn);
}

TEST_F(QQKit, TheReplacedSignInAnsweredLastLeavesTheSessionAlone) {
    SignUp();
    sandbox.Inject("login", sandbox::Fault::Hold());
    OpenANewLoginView();
    ASSERT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Home");
    const std::string token = DollServiceManager::Instance()->loginResponse->token;

    sandbox.ClearFaults();
    Wait(2);
    ASSERT_TRUE(DollServiceManager::Instance()->loginResponse);
    EXPECT_EQ(DollServiceManager::Instance()->loginResponse->token, token);
}

}  // namespace
}  // namespace morvelle
