#include "engine/ui/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/lobby/login/login_test.h"
#include "screens/lobby/login/ui_login.h"
#include "screens/lobby/settings/ui_setting.h"
#include "screens/shared/sms_panel.h"
#include "support/shots.h"

namespace morvelle {
namespace {

constexpr const char* kNumber = "13800000000";

/// A guest in the settings, with the login screen hidden underneath as signing in leaves it.
class AccountJourney : public LoginTest {
protected:
    explicit AccountJourney(engine::Vec2 screenSize = {540, 960}) : LoginTest({}, screenSize) {}

    void SetUp() override {
        Run("tap btnSure");
        SignIn();
        UIManager::Instance()->GetView<UI_Login>()->SetActive(false);
        ASSERT_TRUE(UIManager::Instance()->OpenView(UI_Setting::VIEW_PATH));
        Wait(1);
    }

    UI_Setting* SettingsScreen() { return UIManager::Instance()->GetView<UI_Setting>(); }

    /// Types the number into the open phone panel and asks for its code.
    void SendCode() {
        Run("tap inputPhoneNum");
        Run("type " + std::string(kNumber));
        Run("tap btnLM_Send");
        Wait(1);
    }

    void ConfirmCode(const std::string& code) {
        Run("tap inputCode");
        Run("type " + code);
        Run("tap btnLM_OK");
        Wait(1);
    }
};

TEST_F(AccountJourney, BindsAPhoneAndSignsInWithItAfterLoggingOut) {
    SaveShotIfAsked("settings_guest");
    Run("tap 绑定手机号");
    Run("until btnLM_OK");
    SendCode();
    SaveShotIfAsked("settings_phone_panel");
    ConfirmCode("123456");
    ASSERT_TRUE(DialogSays("绑定成功。"));
    Run("answer -1");
    SaveShotIfAsked("settings_bound");
    const UI_Setting& settings = *SettingsScreen();
    EXPECT_FALSE(settings.panelLoginMobile->IsActive());
    EXPECT_FALSE(settings.btnBindPhone->node().Child(1).Get<Image>()->IsEnabled());

    // A bound number is for good: its row opens nothing, and logging out asks nothing.
    Run("tap 已绑定：" + std::string(kNumber));
    EXPECT_FALSE(settings.panelLoginMobile->IsActive());
    Run("tap 退出登录");
    Wait(1);
    EXPECT_FALSE(SettingsScreen());

    Run("tap btnLoginMobile");
    SendCode();
    ConfirmCode("123456");
    ExpectLobby();
    EXPECT_EQ(LastRequest("login")["userId"], player.userId);
}

TEST_F(AccountJourney, AGuestWhoLogsOutStartsAgainAsANewGuest) {
    Run("tap 退出登录");
    ASSERT_TRUE(DialogSays("您目前是游客登陆，退出账号您的信息将会丢失，确认退出吗？"));
    Run("answer -1");
    Wait(1);
    EXPECT_FALSE(SettingsScreen());

    Run("tap btnLoginVistor");
    ExpectLobby();
    EXPECT_EQ(LastRequest("register")["third_type"], 0);
    EXPECT_NE(LastRequest("login")["userId"], player.userId);
}

TEST_F(AccountJourney, AWrongCodeLeavesThePanelForAnotherTry) {
    Run("tap 绑定手机号");
    SendCode();
    ConfirmCode("654321");
    ASSERT_TRUE(DialogSays("验证码校验失败。"));
    Run("answer -1");
    EXPECT_TRUE(SettingsScreen()->panelLoginMobile->IsActive());

    SmsPanel& panel = *SettingsScreen()->smsPanel;
    EXPECT_EQ(panel.PhoneNumber(), kNumber);
    panel.inputCode->SetText("123456");
    Run("tap btnLM_OK");
    Wait(1);
    EXPECT_TRUE(DialogSays("绑定成功。"));
}

class TallAccountJourney : public AccountJourney {
protected:
    TallAccountJourney() : AccountJourney({540, 1200}) {}
};

TEST_F(TallAccountJourney, SendsNoCodeToANumberThatAnotherAccountHolds) {
    SaveShotIfAsked("settings_guest_tall");
    Run("tap 绑定手机号");
    Run("until btnLM_OK");
    SaveShotIfAsked("settings_phone_panel_tall");
    sandbox.Inject("isregister", sandbox::Fault::Patch(R"({"errorCode":0,"userId":7,"password":"x"})"));
    SendCode();
    EXPECT_TRUE(DialogSays("该手机号已被绑定。"));
    EXPECT_TRUE(sandbox.Requests("sendsmscode").empty());
    EXPECT_TRUE(SettingsScreen()->smsPanel->btnLM_Send->interactable);
}

}  // namespace
}  // namespace morvelle
