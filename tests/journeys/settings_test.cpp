/*
 * Drives the settings screen by taps and dialog answers and checks what is left afterwards: the
 * version line, the stored music switch, and whether the screen survives a request to log out or
 * cancel the account. Each test opens the view for the guest that the fixture signed in, taps a
 * control by its name or label and waits for the outcome. The answer -1 agrees to a dialog and -2
 * declines it.
 */
#include "engine/ui/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text.h"
#include "frame/game_manager.h"
#include "frame/ui_manager.h"
#include "journeys/social_journey.h"
#include "screens/lobby/settings/ui_setting.h"
#include "server/doll_service_manager.h"
#include "support/shots.h"

namespace morvelle {
namespace {

class SettingsJourney : public SocialJourney {
protected:
    bool SettingsOpen() { return UIManager::Instance()->GetView<UI_Setting>() != nullptr; }
};

TEST_F(SettingsJourney, ShowsTheVersionAndStoresTheSwitches) {
    Open("UI/UI_Setting");
    SaveShotIfAsked("settings");
    const UI_Setting& settings = *UIManager::Instance()->GetView<UI_Setting>();
    EXPECT_EQ(settings.txtVersion->text, "当前版本：" + engine::Engine::Get().config.appVersion);
    EXPECT_TRUE(settings.toggleMusic->IsOn());
    Run("tap toggleMusic");
    // Checked in the running game's settings and again in what Load returns, so a switch that
    // changes only one of them fails.
    EXPECT_FALSE(GameManager::Instance()->gSettings.isMusicOn);
    EXPECT_EQ(GlobalSettings::Load().isMusicOn, false);
}

TEST_F(SettingsJourney, AGuestIsWarnedBeforeLoggingOut) {
    Open("UI/UI_Setting");
    Run("tap 退出登录");
    EXPECT_EQ(DialogMessage(), "您目前是游客登陆，退出账号您的信息将会丢失，确认退出吗？");
    Run("answer -2");
    Wait(1);
    EXPECT_TRUE(SettingsOpen());

    Run("tap 退出登录");
    Run("answer -1");
    Wait(1);
    EXPECT_FALSE(SettingsOpen());
}

TEST_F(SettingsJourney, CancellingTheAccountAsksTwiceForAGuest) {
    Open("UI/UI_Setting");
    Run("tap 注销账号");
    EXPECT_EQ(DialogMessage(), "确定注销？");
    Run("answer -2");
    Wait(1);
    EXPECT_EQ(DialogMessage(), "");
    EXPECT_TRUE(SettingsOpen());

    Run("tap 注销账号");
    Run("answer -1");
    Wait(0.5);
    EXPECT_EQ(DialogMessage(), "您目前是游客登陆，退出账号您的信息将会丢失，确认退出吗？");
}

TEST_F(SettingsJourney, AWeChatAccountHasNoNumberToBindAndLogsOutAtOnce) {
    // Set before the view opens; this field alone makes the player count as a WeChat account here.
    DollServiceManager::Instance()->loginResponse->wxUnionId = "wx_union";
    Open("UI/UI_Setting");
    EXPECT_FALSE(UIManager::Instance()->GetView<UI_Setting>()->btnBindPhone->node().IsActiveInScene());
    Run("tap 退出登录");
    Wait(1);
    EXPECT_EQ(DialogMessage(), "");
    EXPECT_FALSE(SettingsOpen());
}

}  // namespace
}  // namespace morvelle
