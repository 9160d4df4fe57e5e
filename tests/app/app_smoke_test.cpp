#include "engine/core/engine.h"
#include "engine/ui/image.h"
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

TEST_F(AppStart, ReadsTheLoadingPictureAtTheLeastSizeThatCoversTheScreen) {
    engine::Node* ground = app->Engine().Scene().FindNearest("loadingBG");
    ASSERT_TRUE(ground);
    const auto shown = [&] { return ground->Get<engine::Image>()->sprite->Size(); };
    Wait(0.1);
    EXPECT_EQ(shown(), engine::Vec2(540, 960));  // Half of the file's 1080 by 1920.
    app->Engine().screenSize = {700, 960};
    Wait(0.1);
    EXPECT_EQ(shown(), engine::Vec2(810, 1440));  // Six eighths, the least that is 700 wide.
}

}  // namespace
}  // namespace morvelle
