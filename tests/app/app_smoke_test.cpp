#include "engine/core/engine.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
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

TEST_F(AppStart, DrawsTheLoadingPictureOnlyWhileNoScreenOfItsOwnGroundHidesIt) {
    engine::Renderer& renderer = Use<engine::Renderer>();
    renderer.DrawOffscreen();
    engine::Image& ground = *app->Engine().Scene().FindNearest("loadingBG")->Get<engine::Image>();
    const auto held = [&] { return renderer.Context().Halvings(*ground.sprite) >= 0; };
    SignIn();
    Wait(0.5);  // The root listens to the host's actions once a player is signed in.
    ASSERT_TRUE(ground.sprite);
    EXPECT_TRUE(held());
    // Over the login screen, which stands on the picture, a screen of its own ground slides and stays.
    ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Feedback"));
    Wait(0.2);
    EXPECT_TRUE(ground.IsEnabled()) << "the login screen shows beside the one that slides in";
    Wait(2);
    EXPECT_FALSE(ground.IsEnabled());
    EXPECT_FALSE(held());

    // The account centre's logout leaves only a screen that stands on the picture.
    Run("host Platform2Zenet_OnCustomAction LogoutFromUserCenter");
    Wait(1);
    EXPECT_TRUE(ground.IsEnabled());
    EXPECT_TRUE(held());
}

}  // namespace
}  // namespace morvelle
