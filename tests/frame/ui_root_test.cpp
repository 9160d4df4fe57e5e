/*
 * Checks how the root reacts to the back key, to busy overlays and to the host's logout action.
 * Each test starts signed in, with the contact page stacked on the feedback page, so the name of
 * the top view tells how many views were closed.
 */
#include <gmock/gmock.h>

#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "server/doll_service_manager.h"
#include "support/app_test.h"

namespace morvelle {
namespace {

class UIRootTest : public AppTest {
protected:
    UIRootTest() {
        SignIn();
        Wait(0.5);  // The root listens to the host's actions once a player is signed in.
        Open("UI/UI_Feedback");
        Open("UI/UI_Contact");
    }

    void Open(const std::string& path) {
        ASSERT_TRUE(UIManager::Instance()->OpenView(path));
        Wait(1);
    }
    static std::string Top() { return UIManager::Instance()->ActiveViewName(); }
};

TEST_F(UIRootTest, TheBackKeyClosesTheTopViewButNotWhileBusy) {
    // The key pressed while busy is dropped, not saved up: after the second press just one view
    // has gone.
    UIRoot::Instance()->SetBusy(true);
    Run("back");
    Wait(1);
    EXPECT_EQ(Top(), "UI_Contact");

    UIRoot::Instance()->SetBusy(false);
    Run("back");
    Wait(1);
    EXPECT_EQ(Top(), "UI_Feedback");
}

TEST_F(UIRootTest, TheOverlayOfAScreenThatIsGoneComesDown) {
    UIViewBase* contact = UIManager::Instance()->ActiveView();
    contact->SetBusy(true);
    Wait(0.2);
    EXPECT_TRUE(UIRoot::Instance()->isBusy());
    // The view goes without lowering the overlay it raised, so the root has to notice that the
    // holder is gone.
    contact->node().Destroy();
    Wait(0.2);
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
}

TEST_F(UIRootTest, TheAccountCentreLogoutTearsTheScreensDownAndLowersTheOverlay) {
    Run("host Platform2Zenet_OnCustomAction SomethingElse");
    Wait(0.5);
    EXPECT_EQ(Top(), "UI_Contact");
    EXPECT_TRUE(DollServiceManager::Instance()->loggedIn);

    // This overlay is raised on the root itself, not through a view, so tearing the screens down
    // does not by itself account for its going.
    UIRoot::Instance()->SetBusy(true);
    Run("host Platform2Zenet_OnCustomAction LogoutFromUserCenter");
    Wait(1);
    EXPECT_FALSE(DollServiceManager::Instance()->loggedIn);
    EXPECT_EQ(DollServiceManager::Instance()->loggedUserId, 0);
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
    // Only the new update check, or the login screen that it has opened by now, stands on the stack.
    ASSERT_EQ(UIManager::Instance()->ViewsCount(), 1);
    EXPECT_THAT(Top(), testing::AnyOf("UI_CheckForUpdates", "UI_Login"));
    // Equal counts show that no node of a torn-down screen is left under the root.
    EXPECT_EQ(UIManager::Instance()->root->ChildCount(),
              static_cast<int>(UIManager::Instance()->ViewsCount()));
}

}  // namespace
}  // namespace morvelle
