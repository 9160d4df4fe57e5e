#include "frame/ui_manager.h"
#include "server/doll_service_manager.h"
#include "support/app_test.h"
#include "support/shots.h"

namespace morvelle {
namespace {

class AppStart : public AppTest {};

TEST_F(AppStart, SignsInAgainstTheSandboxAndOpensAView) {
    SignIn();
    EXPECT_TRUE(DollServiceManager::Instance()->loggedIn);
    ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Feedback"));
    Wait(1);
    Run("until UI_Feedback");
    SaveShotIfAsked("feedback");
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Feedback");
}

}  // namespace
}  // namespace morvelle
