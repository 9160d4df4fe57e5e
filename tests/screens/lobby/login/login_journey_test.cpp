/*
 * Walks through the login screen as a player does: accepting or refusing the terms, then signing
 * in as a guest, with WeChat, by phone, with QQ or through a vendor kit. Tests tap with `Run`,
 * reply to dialogs with `answer`, and compare the registration that the sandbox received, the
 * account stored on the device and the view on top. Failures come from faults injected into the
 * sandbox, from cancelled dialogs or from a scripted kit. The fixtures differ only in channel and
 * screen size.
 */
#include "engine/ui/button.h"
#include "engine/ui/controls/input_field.h"
#include "frame/stored_records.h"
#include "screens/lobby/login/login_test.h"
#include "screens/lobby/login/ui_login.h"
#include "screens/lobby/settings/ui_setting.h"
#include "server/doll_service_manager.h"
#include "support/layout_faults.h"
#include "support/shots.h"

namespace morvelle {
namespace {

class FirstStart : public LoginTest {};

TEST_F(FirstStart, ANewcomerAcceptsTheTermsAndPlaysAsAGuest) {
    Run("until 同意并继续");
    SaveShotIfAsked("login_privacy_guide");
    Run("tap btnSure");
    Run("until 游客登录");
    SaveShotIfAsked("login_buttons");
    Run("tap btnLoginVistor");
    ExpectLobby();
    // The types that these registrations carry are 0 for a guest, 1 for WeChat, 11 for QQ and 12
    // for a phone number.
    EXPECT_EQ(LastRequest("register")["third_type"], 0);
    EXPECT_NE(LocalUserInfo::Load().userId, LocalUserInfo::kNoAccount);
}

TEST_F(FirstStart, SignsInByItselfAtTheNextStart) {
    Run("tap btnSure");
    Run("tap btnLoginVistor");
    ExpectLobby();
    // A copy from before the restart, so the id sent afterwards is compared with what was stored
    // then.
    const LocalUserInfo stored = LocalUserInfo::Load();

    Restart();
    ExpectLobby();
    EXPECT_EQ(sandbox.Requests("register").size(), 1u);
    EXPECT_EQ(LastRequest("login")["userId"], stored.userId);
}

TEST_F(FirstStart, KeepsTheSharePictureAsItsFileUntilACardShowsIt) {
    Run("tap btnSure");
    Run("tap btnLoginVistor");
    ExpectLobby();
    // Bound by reference, so that the loop sees the picture once the service manager has it; a
    // copy taken now could stay null.
    const engine::TexturePtr& picture = DollServiceManager::Instance()->shareBG;
    for (int second = 0; second < 5 && !picture; ++second) Wait(1);
    ASSERT_TRUE(picture);
    // Asked before `Pixels`, since that call decodes the file and so could change the answer.
    EXPECT_FALSE(picture->HoldsPixels());
    EXPECT_GT(picture->Pixels().width, 0) << "decoded again when asked for";
}

TEST_F(FirstStart, RefusingTheTermsQuits) {
    Run("tap btnSure2");
    EXPECT_TRUE(app->Engine().IsQuitRequested());
}

TEST_F(FirstStart, TheTermsMustBeTickedBeforeSigningIn) {
    Run("tap btnSure");
    // Accepting the terms leaves the box ticked, so this tap clears it.
    Run("tap togglePolicy");
    Run("tap btnLoginVistor");
    Wait(1);
    EXPECT_TRUE(sandbox.Requests("register").empty());
}

TEST_F(FirstStart, SignsInWithWeChat) {
    Run("tap btnSure");
    Run("tap btnLoginWechat");
    Run("answer -1");
    ExpectLobby();
    EXPECT_EQ(LastRequest("register")["third_type"], 1);
    EXPECT_EQ(LocalUserInfo::Load().loginType, 1);
}

TEST_F(FirstStart, AWeChatPlayerIsNoGuestInTheSettings) {
    Run("tap btnSure");
    Run("tap btnLoginWechat");
    Run("answer -1");
    ExpectLobby();
    ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Setting"));
    Wait(1);
    EXPECT_FALSE(UIManager::Instance()->GetView<UI_Setting>()->btnBindPhone->node().IsActiveInScene());
    Run("tap 退出登录");
    Wait(1);
    EXPECT_EQ(Host().OpenDialog(), nullptr) << "no warning that a guest's data is lost";
    EXPECT_TRUE(UIManager::Instance()->GetView<UI_Login>()->unloggedRoot->IsActiveInScene());
}

TEST_F(FirstStart, ACancelledWeChatLoginFailsAtOnce) {
    Run("tap btnSure");
    Run("tap btnLoginWechat");
    Run("answer -2");
    Wait(1);
    ASSERT_TRUE(DialogSays("登录时发生错误，请稍候再试。"));
    Run("answer -1");
    Run("until 游客登录");
    // The kit was cancelled before it gave a code, so there was nothing to register with.
    EXPECT_TRUE(sandbox.Requests("register").empty());
}

TEST_F(FirstStart, SignsInWithAPhoneNumberAndItsCode) {
    Run("tap btnSure");
    Run("tap btnLoginMobile");
    Run("tap inputPhoneNum");
    Run("type 13800001234");
    Run("tap btnLM_Send");
    Wait(10);
    SaveShotIfAsked("login_phone_panel");
    // The label still has to come to 49 after the ten seconds above, which shows that the
    // countdown runs while the panel is open.
    Run("until 49 s");
    Run("tap inputCode");
    Run("type 123456");
    Run("tap btnLM_OK");
    ExpectLobby();
    const auto request = LastRequest("register");
    EXPECT_EQ(request["third_type"], 12);
    // `third_param` is a string that itself holds JSON, so it is parsed a second time.
    const auto param = nlohmann::json::parse(request["third_param"].get<std::string>());
    EXPECT_EQ(param["openid"], "qx_phone13800001234");
    EXPECT_EQ(param["code"], "123456");
}

TEST_F(FirstStart, AFailedSignInLetsThePlayerTryAgain) {
    // A registration, then the lists that the lobby needs.
    for (const char* path : {"register", "activity"}) {
        // Each fault is used up by the round that meets it. The first round fails at the
        // registration, the second gets past that and fails at the lists, and the sign-in after
        // the loop succeeds without clearing anything.
        sandbox.Inject(path, sandbox::Fault::ServerCode(5));
        // The terms are asked for once, so they are accepted only in the first round, before any
        // registration has been sent.
        if (sandbox.Requests("register").empty()) Run("tap btnSure");
        Run("tap btnLoginVistor");
        Wait(1);
        ASSERT_TRUE(DialogSays("登录时发生错误，请稍候再试。")) << path;
        Run("answer -1");
        Run("until 游客登录");
    }
    Run("tap btnLoginVistor");
    ExpectLobby();
}

TEST_F(FirstStart, GivesUpOnALoginKitThatNeverAnswers) {
    Run("tap btnSure");
    // The call returns an empty result and no callback follows, so only the login view's own time
    // limit can end the wait.
    Host().Script("Zenet2Platform_Login", [](const engine::HostArguments&) { return engine::HostResult(); });
    Run("tap btnLoginWechat");
    // One second past the limit, so that the dialog is up when it is checked.
    Wait(UI_Login::kHostLoginSeconds + 1);
    EXPECT_TRUE(DialogSays("登录时发生错误，请稍候再试。"));
}

class TallScreen : public LoginTest {
protected:
    TallScreen() : LoginTest({}, {540, 1200}) {}
};

TEST_F(TallScreen, FitsThePanelsOnAPhoneOfNineByTwenty) {
    // The panel's button must be there before the layout is measured, or the check would look at
    // the screen before it.
    Run("until btnSure");
    ExpectLaidOutWell("login_privacy_guide_tall");
    Run("tap btnSure");
    Run("tap btnLoginMobile");
    Run("until btnLM_OK");
    ExpectLaidOutWell("login_phone_panel_tall");
    Run("tap btnLM_Close");
    Run("until btnLoginVistor");
}

class QQChannel : public LoginTest {
protected:
    QQChannel() : LoginTest("c1009") {}
};

TEST_F(QQChannel, RegistersANewQQPlayerFromTheKitsProfile) {
    Run("tap btnSure");
    Run("tap btnLoginQQ");
    Run("answer -1");
    ExpectLobby();
    const auto request = LastRequest("register");
    EXPECT_EQ(request["third_type"], 11);
    EXPECT_EQ(request["sex"], 2);
    EXPECT_EQ(request["userName"], "沙盒玩家");
    // The kit keeps the session: the device does not.
    EXPECT_EQ(LocalUserInfo::Load().loginType, 11);
}

class VendorChannel : public LoginTest {
protected:
    VendorChannel() : LoginTest("c1004") {}
};

TEST_F(VendorChannel, NamesANewVendorPlayerAndRemembersTheAccount) {
    Run("tap btnSure");
    Run("answer -1");
    Run("until 进入游戏");
    SaveShotIfAsked("login_name_panel");
    Run("tap btnAvatars");
    Wait(0.5);
    SaveShotIfAsked("login_name_panel_unfolded");
    Run("tap avatar31");
    UI_Login& login = *UIManager::Instance()->GetView<UI_Login>();
    // The underscore gets this name refused. The panel stays open with the same input field, and
    // the second name, of Chinese characters, Latin letters, spaces and a digit, is accepted.
    login.inputNickname->SetText("小熊_2");
    Run("tap btnInputOK");
    EXPECT_TRUE(DialogSays("名字含有特殊字符，请修改后重试。"));
    Run("answer -1");
    login.inputNickname->SetText("小熊 Bear 2");
    Run("tap btnInputOK");
    ExpectLobby();
    const auto request = LastRequest("register");
    EXPECT_EQ(request["userName"], "小熊 Bear 2");
    // The avatars' nodes are numbered one below their pictures: `avatar31` sends `32.jpg`.
    EXPECT_TRUE(request["headImg"].get<std::string>().ends_with("/img/heads/32.jpg")) << request["headImg"];
    EXPECT_EQ(LocalUserInfo::Load().loginType, 6);
}

TEST_F(VendorChannel, AnAccountThatNamesNoLoginTypeFailsTheSignIn) {
    Host().Script("Zenet2Platform_Login", [](const engine::HostArguments&) { return engine::HostResult(); });
    Run("tap btnSure");
    // The kit's own answer is silenced above, so this account without a `loginType` is the one
    // that the app gets. The sign-in must fail before it asks the server whether the account
    // exists.
    Run(R"(host Platform2Zenet_OnGetAccountInfo {"openid":"sandbox_huawei_player"})");
    Wait(1);
    EXPECT_TRUE(DialogSays("登录时发生错误，请稍候再试。"));
    EXPECT_TRUE(sandbox.Requests("register").empty());
    EXPECT_TRUE(sandbox.Requests("isregister").empty());
}

}  // namespace
}  // namespace morvelle
