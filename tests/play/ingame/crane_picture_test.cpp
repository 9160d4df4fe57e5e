#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/files.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "frame/game_manager.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "play/ingame/crane_test.h"

namespace morvelle {
namespace {

constexpr double kFrame = 1 / 60.0;

/// The picture's peak signal over the noise that sets it apart from the other, in decibels of its colours;
/// 40 and more cannot be told apart by eye.
double Psnr(const Picture& a, const Picture& b) {
    double squares = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Pixel p = a.pixels[i], q = b.pixels[i];
        for (const int d : {p.r - q.r, p.g - q.g, p.b - q.b}) squares += double(d) * d;
    }
    if (squares == 0) return INFINITY;
    return 10 * std::log10(255.0 * 255.0 * 3 * double(a.pixels.size()) / squares);
}

/// The crane scene as the screen's camera has drawn it, frame after frame, in parts.
Picture Scene() {
    return engine::Use<engine::Renderer>().ReadBack(GameManager::Instance()->gameCamera->targetTexture);
}

class CranePictureTest : public CraneTest {
protected:
    /// Compares the scene with the picture of it kept in the fixtures under that name. With MORVELLE_SHOTS
    /// set, the scene is saved there too, to be looked at or kept.
    void ExpectSceneAsKept(const std::string& name) {
        const Picture scene = Scene();
        if (const char* folder = std::getenv("MORVELLE_SHOTS"); folder && *folder)
            engine::WriteFileAtomically(std::string(folder) + "/" + name + ".png", scene.EncodePng(false));
        const auto file = engine::ReadFile(engine::BesideProgram("fixtures/pictures/" + name + ".png"));
        ASSERT_TRUE(file) << name;
        const std::optional<Picture> kept = Picture::Decode(*file);
        ASSERT_TRUE(kept);
        ASSERT_EQ(scene.width, kept->width);
        ASSERT_EQ(scene.height, kept->height);
        EXPECT_GE(Psnr(scene, *kept), 40) << name;
    }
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
    for (int frame = 0; frame < 15 * 60 && !banner->IsActiveAndEnabled(); ++frame) Wait(kFrame);
    ASSERT_TRUE(banner->IsActiveAndEnabled()) << "a notice came";
    const auto redraws = renderer.Stats().redraws;
    for (int frame = 0; frame < 40; ++frame) {
        Wait(kFrame);
        ASSERT_EQ(renderer.ShownPicture().pixels, renderer.Screenshot().pixels) << "frame " << frame;
    }
    EXPECT_GT(renderer.Stats().redraws, redraws + 20) << "it faded in, one drawing a frame";
    EXPECT_LT(renderer.Stats().redrawnPixels, 540 * 960 / 10) << "only about the banner";
}

}  // namespace
}  // namespace morvelle
