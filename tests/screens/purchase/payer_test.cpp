#include <fmt/format.h>

#include <functional>

#include "frame/tuple.h"
#include "screens/lobby/login/login_test.h"
#include "screens/lobby/login/ui_login.h"
#include "support/case_names.h"

// Whom a vendor order names as its payer: the player who signed in through the store's kit, and nobody else
// once that player has left.
namespace morvelle {
namespace {

constexpr int kCoins60 = 1001;

class NamedPayer;

/// How the player who buys came to be signed in, on a channel, and the open id that their order must name.
struct Buyer : NamedCase {
    const char* channel;
    std::function<void(NamedPayer&)> signIn;
    const char* payer;
};

class NamedPayer : public LoginTest, public testing::WithParamInterface<Buyer> {
public:
    NamedPayer() : LoginTest(GetParam().channel) {}

    void SignUpWithQQ() {
        Run("tap btnSure");
        Run("tap btnLoginQQ");
        Run("answer -1");
        ExpectLobby();
    }
    void SignUpWithTheStoreKit() {
        Run("tap btnSure");
        Run("answer -1");
        Run("until btnInputOK");
        Run("tap btnInputOK");
        ExpectLobby();
    }
    void LogOut() {
        UIManager::Instance()->GetView<UI_Login>()->Logout();
        Wait(1);
    }
    /// Logs out on a channel that switches accounts, where the kit reports an account that cannot sign in.
    void LogOutAndFailTheSwitch() {
        LogOut();
        sandbox.Inject("isregister", sandbox::Fault::HttpStatus(500));
        Run("answer -1");
        Run("until 登录时发生错误，请稍候再试。");
        Run("answer -1");
    }
    void SignInAsAGuest() {
        Run("tap btnLoginVistor");
        ExpectLobby();
    }
    /// The store's kit reports this account as the player's.
    void SignInWithTheStoreKitAs(const std::string& account) {
        Host().Script("Zenet2Platform_Login",
                      [](const engine::HostArguments&) { return engine::HostResult(); });
        Run("tap btnSure");
        Run(fmt::format("host Platform2Zenet_OnGetAccountInfo {}", account));
        Run("until btnInputOK");
        Run("tap btnInputOK");
        ExpectLobby();
    }
    void BuyAPack() {
        ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Popup_Payment", Tuple::Create(kCoins60)));
        Wait(1);
    }
};

TEST_P(NamedPayer, IsThePlayerWhoSignedInThroughTheKit) {
    GetParam().signIn(*this);
    BuyAPack();
    ASSERT_EQ(sandbox.Requests("order").size(), 1u);
    EXPECT_EQ(LastRequest("order")["openid"], std::string(GetParam().payer));
}

INSTANTIATE_TEST_SUITE_P(
    Buyers, NamedPayer,
    testing::Values(
        Buyer{{"TheQQPlayer"}, "c1009", [](NamedPayer& test) { test.SignUpWithQQ(); }, "sandbox_qq_player"},
        Buyer{{"AGuestAfterTheQQPlayerLoggedOut"},
              "c1009",
              [](NamedPayer& test) {
                  test.SignUpWithQQ();
                  test.LogOut();
                  test.SignInAsAGuest();
              },
              ""},
        Buyer{{"AGuestAfterAFailedAccountSwitch"},
              "c1005",
              [](NamedPayer& test) {
                  test.SignUpWithTheStoreKit();
                  test.LogOutAndFailTheSwitch();
                  test.SignInAsAGuest();
              },
              ""},
        // Its kit knows the player by a user id of its own, and writes null for the open id.
        Buyer{{"AnAccountWhoseOpenIdIsNull"},
              "c1002",
              [](NamedPayer& test) {
                  test.SignInWithTheStoreKitAs(R"({"loginType":2,"openid":null,"uid":"mi_player_7"})");
              },
              ""}),
    ByName());

}  // namespace
}  // namespace morvelle
