/*
 * Checks what surrounds the lobby's lists: the banner, the mail badge, the first-charge prompt,
 * the charge tab and the back key, then the layout on a taller screen. Each test enters as a new
 * guest, acts through `Run` or the managers, and reads the outcome from the home view, the engine
 * or the layout check. A fault for the lobby's pictures has to be injected before `EnterLobby`,
 * which loads them.
 */
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/game_manager.h"
#include "frame/widgets/virtualizing_scroll_rect.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/lobby_test.h"
#include "server/doll_service_manager.h"
#include "support/layout_faults.h"
#include "support/shots.h"

namespace morvelle {
namespace {

class LobbyFrame : public LobbyTest {};

TEST_F(LobbyFrame, ABannerPictureThatNeverComesLeavesTheBannerUncoveredAndTurning) {
    // The first page of the banner shows the last activity on its left.
    sandbox.Inject("upload/banner_6.png", sandbox::Fault::HttpStatus(404), sandbox::kAlways);
    EnterLobby();
    Wait(3);
    EXPECT_FALSE(Home().sliderBlockingMask->IsActive());
    const VirtualizingScrollRect& banner = *Home().homeSlider->Get<VirtualizingScrollRect>();
    // Only a change of page within the four seconds that follow counts, whichever page the banner
    // is on now.
    const int page = banner.currentPage();
    Wait(4);
    EXPECT_NE(banner.currentPage(), page);
}

TEST_F(LobbyFrame, CountsTheUnreadMailOnTheBadge) {
    EnterLobby();
    Wait(2);
    // A new player finds the welcome mails, none of them read.
    const size_t mails = DollServiceManager::Instance()->mailListItemList.size();
    // Without any mail the badge would have nothing to count, and hiding it below would prove
    // nothing.
    ASSERT_GT(mails, 0u);
    EXPECT_TRUE(Home().mailCount->node().Parent()->IsActive());
    EXPECT_EQ(Home().mailCount->text, std::to_string(mails));
    for (const auto& mail : DollServiceManager::Instance()->mailListItemList)
        GameManager::Instance()->AddReadUserMail(mail->id);
    // The mails were marked directly in the game manager, without the mailbox screen, so the badge
    // is told to count again.
    Home().RefreshMailCount();
    EXPECT_FALSE(Home().mailCount->node().Parent()->IsActive());
}

TEST_F(LobbyFrame, OffersTheFirstChargePackOnceTheMachinesAreIn) {
    EnterLobby(true);
    ASSERT_TRUE(Home().promptOfCharge->IsActive());
    Run("until 首充特惠礼包");
    Run("until 1元得200金币");
    Run("until ¥ 1");
    Wait(1);
    SaveShotIfAsked("lobby-first-charge");
    Run("tap BtnClose");
    EXPECT_FALSE(Home().promptOfCharge->IsActive());
}

TEST_F(LobbyFrame, TheChargeTabOpensTheStoreEachTimeAndKeepsTheChosenTab) {
    EnterLobby();
    // Twice, because the store must open again after the player has left it with the back key.
    for (int time = 0; time < 2; ++time) {
        Run("tap NavCharge");
        Run("until UI_Charge");
        Wait(1);
        Run("back");
        Wait(1);
    }
    EXPECT_TRUE(Home().navDollList->node().Child(2).IsActive());
}

TEST_F(LobbyFrame, TheBackKeyAsksBeforeQuitting) {
    EnterLobby();
    Run("back");
    Run("until 确认退出？");
    // -2 declines and -1 confirms. Declining must leave the app running and able to ask again at
    // the next back key.
    Run("answer -2");
    EXPECT_FALSE(Engine::Get().IsQuitRequested());
    Run("back");
    Run("answer -1");
    EXPECT_TRUE(Engine::Get().IsQuitRequested());
}

/// The lobby on a taller phone.
class TallLobby : public LobbyTest {
protected:
    // As wide as the default screen of 540 by 960 but 240 units taller, so only the height
    // differs.
    TallLobby() : LobbyTest({540, 1200}) {}
};

TEST_F(TallLobby, FillsATallScreen) {
    EnterLobby();
    Wait(1);
    ExpectLaidOutWell("tall-lobby-machines");
    Run("tap 系列");
    Run("until 甜蜜惊喜");
    ExpectLaidOutWell("tall-lobby-series");
    Run("tap 背包");
    Run("until 共抓住0次");
    Wait(1);
    ExpectLaidOutWell("tall-lobby-inventory");
    Run("tap 我的");
    Run("until 意见反馈");
    Wait(1);
    ExpectLaidOutWell("tall-lobby-user-centre");
}

}  // namespace
}  // namespace morvelle
