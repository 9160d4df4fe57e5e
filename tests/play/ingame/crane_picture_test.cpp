/*
 * Compares what the renderer draws with kept pictures and with a full drawing of the same frame.
 * The first test looks at the crane camera's texture alone, without the interface around it; the
 * second follows a fading banner frame by frame, checking that partial redrawing gives the same
 * pixels as drawing everything.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "frame/game_manager.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "play/ingame/crane_test.h"
#include "support/shots.h"

namespace morvelle {
namespace {

constexpr double kFrame = 1 / 60.0;

/// The crane scene as the screen's camera has drawn it, frame after frame, in parts.
Picture Scene() {
    return engine::Use<engine::Renderer>().ReadBack(GameManager::Instance()->gameCamera->targetTexture);
}

class CranePictureTest : public CraneTest {
protected:
    void ExpectSceneAsKept(const std::string& name) { ExpectLooksAsKept(Scene(), name); }
};

TEST_F(CranePictureTest, TheSceneLooksAsKeptFromTheFrontWhileTheClawMovesAndFromAboveAsItDrops) {
    UI_InGame& screen = Open(1);
    StartPlay();
    Run("hold Right 0.8");
    ExpectSceneAsKept("crane_scene_moving");
    Run("hold Go 0.2");
    screen.ChangeViewTB();
    Wait(0.5);
    ExpectSceneAsKept("crane_scene_dropping_above");
}

TEST_F(CranePictureTest, ANoticeFadingOverTheMachineAtRestShowsAsADrawingOfAllOfTheScreenDoes) {
    // The server's notices pass over every screen while the lobby lies beneath.
    Open(1, true);
    engine::Renderer& renderer = engine::Use<engine::Renderer>();
    renderer.DrawOffscreen();
    const engine::Handle<engine::CanvasGroup> banner = UIRoot::Instance()->globalMessage;
    // Waits up to 900 frames, 15 s, for a notice to appear.
    for (int frame = 0; frame < 15 * 60 && !banner->IsActiveAndEnabled(); ++frame) Wait(kFrame);
    ASSERT_TRUE(banner->IsActiveAndEnabled()) << "a notice came";
    const auto redraws = renderer.Stats().redraws;
    for (int frame = 0; frame < 40; ++frame) {
        Wait(kFrame);
        // Compared in each of the 40 frames, so a stale patch is caught in the frame where it
        // arises.
        ASSERT_EQ(renderer.ShownPicture().pixels, renderer.Screenshot().pixels) << "frame " << frame;
    }
    EXPECT_GT(renderer.Stats().redraws, redraws + 20) << "it faded in, one drawing a frame";
    // The bound is a tenth of the 540 x 960 screen, 51840 pixels; redrawing the whole screen would
    // exceed it tenfold.
    EXPECT_LT(renderer.Stats().redrawnPixels, 540 * 960 / 10) << "only about the banner";
}

}  // namespace
}  // namespace morvelle
