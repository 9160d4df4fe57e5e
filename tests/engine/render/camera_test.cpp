#include "engine/render/camera.h"

#include "engine/render/gl.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "support/engine_test.h"

namespace engine {
namespace {

int Distance(Pixel a, Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

int Brightness(Pixel pixel) {
    return pixel.r + pixel.g + pixel.b;
}

/// A pink box on a white floor, lit from the front and above, seen from straight above.
class CameraTest : public EngineTest {
protected:
    static constexpr Pixel kClear{40, 60, 90, 255};

    CameraTest() {
        Spawn(R"(<Node name="stage">
                   <Material name="white" color="#ffffff"/>
                   <Material name="pink" color="#ff7ca0"/>
                   <MeshRenderer name="floor" shape="plane" size="4 0 4" material="white"/>
                   <MeshRenderer name="box" shape="box" position="0 0.5 0" material="pink"/>
                   <Light name="sun" rotation="50 0 0" position="0 2 0" shadows="true" shadowArea="8 8 20"/>
                   <Light name="fill" kind="hemisphere" color="#808080" groundColor="#404040"/>
                   <Camera name="eye" position="0 10 0" rotation="90 0 0" clearColor="#283c5a"/>
                 </Node>)");
        camera = Scene().Find("stage/eye")->Get<Camera>();
        camera->targetTexture = Texture::RenderTarget(200, 200);
        Step();
    }

    Picture Shot() { return Use<Renderer>().ReadBack(camera->targetTexture); }

    /// How many pixels of a picture drawn in part differ from one drawn whole.
    int DifferingFromWhole(const Picture& drawnInPart) {
        camera->targetTexture = Texture::RenderTarget(200, 200);
        const Picture whole = Shot();
        EXPECT_EQ(camera->Stats().pixels, 200 * 200);
        int differing = 0;
        for (size_t i = 0; i < whole.pixels.size(); ++i)
            differing += Distance(whole.pixels[i], drawnInPart.pixels[i]) > 3;
        return differing;
    }

    /// The pixel that shows a point of the world.
    Pixel Seen(const Picture& shot, Vec3 point) const {
        const Vec4 clip = camera->ViewProjection(1) * Vec4(point, 1);
        const Vec2 ndc = Vec2(clip) / clip.w;
        return shot.At(int((ndc.x + 1) / 2 * shot.width), int((1 - ndc.y) / 2 * shot.height));
    }

    /// Shows the picture at one texel a pixel, in half-pixel units, under a see-through badge, as the crane
    /// screen shows its machine under its buttons.
    Renderer& ShowOnScreen() {
        Node& screen = Spawn(R"(<Canvas name="screen"><CanvasScaler referenceResolution="1080 1920"/>
                                  <Image color="#fff8f6"/>
                                  <RawImage name="picture" width="400" height="400"/>
                                  <Image name="badge" color="#ff7ca0aa" width="120" height="120" radius="20"/>
                                </Canvas>)");
        screen.Find("picture")->Get<RawImage>()->texture = camera->targetTexture;
        Renderer& renderer = Use<Renderer>();
        renderer.DrawOffscreen();
        return renderer;
    }

    Node& RollingBall() {
        Node& ball = Spawn(R"(<MeshRenderer name="ball" position="1.4 0.3 -1.4" scale="0.3 0.3 0.3"/>)");
        ball.Get<MeshRenderer>()->material = Scene().Find("stage/pink")->Get<Material>();
        return ball;
    }

    /// The ball rolls in under the badge from the picture's corner.
    static void Roll(Node& ball, int frame) {
        ball.SetLocalPosition({1.4f - 0.12f * float(frame), 0.3f, -1.4f + 0.12f * float(frame)});
    }

    Camera* camera = nullptr;
};

TEST_F(CameraTest, ItDrawsALitMeshOverItsClearColourAndItsShadowDarkensTheFloor) {
    const Picture shot = Shot();
    EXPECT_EQ(shot.At(2, 2), kClear);
    const Pixel top = Seen(shot, {0, 1, 0});
    EXPECT_GT(Distance(top, kClear), 200);
    EXPECT_GT(top.r, top.b);
    EXPECT_GT(top.b, top.g) << "the box keeps its pink";

    // The light falls toward +z, so the shadow lies on that side of the box.
    const Pixel shaded = Seen(shot, {0, 0, 0.9f}), open = Seen(shot, {0, 0, -1.2f});
    EXPECT_LT(Brightness(shaded), Brightness(open) * 3 / 4);
    EXPECT_GT(Brightness(Seen(shot, {0, 0, 1.8f})), Brightness(shaded) + 60) << "the shadow ends";
}

TEST_F(CameraTest, ItDrawsAgainOnlyWhenSomethingMoved) {
    Shot();
    const auto drawn = camera->Stats().redraws;
    Step(3);
    Shot();
    EXPECT_EQ(camera->Stats().redraws, drawn);
    Scene().Find("stage/box")->SetLocalPosition({1, 0.5f, 0});
    const Picture moved = Shot();
    EXPECT_EQ(camera->Stats().redraws, drawn + 1);
    EXPECT_GT(Distance(Seen(moved, {1, 1, 0}), kClear), 200);
}

TEST_F(CameraTest, AMoveOfLessThanAPixelIsDrawnOnlyOnceItAddsUpToOne) {
    Shot();
    const auto drawn = camera->Stats().redraws;
    // A thousandth of a unit is about a thirtieth of a pixel here, and a sixteenth of a shadow texel.
    Node& box = *Scene().Find("stage/box");
    box.SetLocalPosition({0.001f, 0.5f, 0});
    Shot();
    EXPECT_EQ(camera->Stats().redraws, drawn) << "a jitter as of a body at rest";
    for (int step = 2; step <= 30; ++step) {
        box.SetLocalPosition({0.001f * float(step), 0.5f, 0});
        Shot();
    }
    EXPECT_GT(camera->Stats().redraws, drawn) << "a drift is measured from where the box was drawn";
    EXPECT_LT(camera->Stats().redraws, drawn + 10);
}

TEST_F(CameraTest, AnItemHeldWhereItWasDrawnIsMeasuredAgainOnlyOnceItMoves) {
    Shot();
    // A heap at rest a hair from where it was drawn, as dolls fall asleep.
    Node& box = *Scene().Find("stage/box");
    box.SetLocalPosition({0.001f, 0.5f, 0});
    Shot();
    EXPECT_EQ(camera->Stats().measured, 1);
    for (int frame = 0; frame < 3; ++frame) {
        Shot();
        EXPECT_EQ(camera->Stats().measured, 0) << "frame " << frame;
    }
    box.SetLocalPosition({0.002f, 0.5f, 0});
    Shot();
    EXPECT_EQ(camera->Stats().measured, 1) << "moved again";
    Shot();
    EXPECT_EQ(camera->Stats().measured, 0) << "and held there";
}

TEST_F(CameraTest, GlassLightensWhatLiesBehindItAndKeepsItsColour) {
    const Pixel bare = Seen(Shot(), {0, 1, 0});
    Spawn(R"(<Node name="pane" position="0 2 0">
               <Material name="glass" color="#ffffff40" shininess="1"/>
               <MeshRenderer shape="box" size="3 0.05 3" material="glass" castShadows="false"/>
             </Node>)");
    const Pixel behind = Seen(Shot(), {0, 1, 0});
    EXPECT_GT(Brightness(behind), Brightness(bare) + 20);
    EXPECT_GT(behind.r, behind.b);
    EXPECT_GT(behind.b, behind.g) << "the box still shows pink through the glass";
}

TEST_F(CameraTest, AMoveDrawsAgainOnlyThePixelsItCanTouchAndGivesTheSamePicture) {
    Node& ball = Spawn(R"(<MeshRenderer name="ball" position="1.4 0.3 -1.4" scale="0.3 0.3 0.3"/>)");
    ball.Get<MeshRenderer>()->material = Scene().Find("stage/pink")->Get<Material>();
    Shot();
    EXPECT_EQ(camera->Stats().pixels, 200 * 200) << "a first picture is drawn whole";
    ball.SetLocalPosition({1.3f, 0.3f, -1.4f});
    const Picture moved = Shot();
    EXPECT_GT(camera->Stats().pixels, 0);
    EXPECT_LT(camera->Stats().pixels, 200 * 200 / 4);
    EXPECT_EQ(DifferingFromWhole(moved), 0);
}

TEST_F(CameraTest, TwoMovesFarApartAreDrawnAgainInOneDrawingOfEachPartAndGiveTheSamePicture) {
    Node& near = Spawn(R"(<MeshRenderer name="near" position="1.4 0.3 -1.4" scale="0.3 0.3 0.3"/>)");
    Node& far = Spawn(R"(<MeshRenderer name="far" position="-1.4 0.3 1.4" scale="0.3 0.3 0.3"/>)");
    for (Node* ball : {&near, &far})
        ball->Get<MeshRenderer>()->material = Scene().Find("stage/pink")->Get<Material>();
    Shot();
    near.SetLocalPosition({1.3f, 0.3f, -1.4f});
    far.SetLocalPosition({-1.3f, 0.3f, 1.4f});
    const Picture moved = Shot();
    EXPECT_LT(camera->Stats().pixels, 200 * 200 / 4) << "two small rectangles, not the box about both";
    // The floor, the box and the two balls make three groups: each is drawn once into the picture, for
    // both rectangles, and at most once into the shadow map.
    EXPECT_LE(camera->Stats().drawCalls, 3 + 3);
    EXPECT_EQ(DifferingFromWhole(moved), 0);
}

TEST_F(CameraTest, AShadowMovingOverAFlatSurfaceRedrawsOnlyWhereItCanFall) {
    // High over the floor, its shadow lands far from it: a bound from the floor's box would take in all
    // the floor between.
    Node& ball = Spawn(R"(<MeshRenderer name="ball" position="-1.2 1.8 -1.6" scale="0.2 0.2 0.2"/>)");
    ball.Get<MeshRenderer>()->material = Scene().Find("stage/pink")->Get<Material>();
    Shot();
    ball.SetLocalPosition({-1.1f, 1.8f, -1.6f});
    const Picture moved = Shot();
    EXPECT_GT(camera->Stats().pixels, 0);
    EXPECT_LT(camera->Stats().pixels, 200 * 200 / 40);
    EXPECT_EQ(DifferingFromWhole(moved), 0);
}

TEST_F(CameraTest, APictureDrawnAgainInPartIsShownAgainOnTheScreenOnlyThereAndGivesTheSamePicture) {
    Renderer& renderer = ShowOnScreen();
    Step();
    Node& ball = RollingBall();
    Step();
    for (int frame = 1; frame <= 12; ++frame) {
        Roll(ball, frame);
        Step();
        EXPECT_LT(renderer.Stats().redrawnPixels, 200 * 200 / 6) << "frame " << frame;
        ASSERT_EQ(renderer.ShownPicture().pixels, renderer.Screenshot().pixels) << "frame " << frame;
    }
}

TEST_F(CameraTest, FramesShownOnlyAsTheNextIsDrawnGiveTheSamePictures) {
    Renderer& renderer = ShowOnScreen();
    renderer.OverlapFrames(true);
    Node& ball = RollingBall();
    Step();
    renderer.FinishFrame();
    const std::int64_t before = renderer.Stats().redraws;
    for (int frame = 1; frame <= 12; ++frame) {
        Roll(ball, frame);
        Step();
        // Two frames in three are shown by the next one's drawing, the third by finishing it.
        if (frame % 3) continue;
        ASSERT_EQ(renderer.ShownPicture().pixels, renderer.Screenshot().pixels) << "frame " << frame;
    }
    EXPECT_EQ(renderer.Stats().redraws - before, 12) << "each frame is shown once";
}

TEST_F(CameraTest, AMeshTextureDrawnSmallIsHeldSmallAndUploadedAgainWhenDrawnLarger) {
    Picture checks(1024, 1024);
    for (int y = 0; y < checks.height; ++y) {
        for (int x = 0; x < checks.width; ++x)
            checks.At(x, y) = (x ^ y) & 1 ? Pixel{255, 255, 255, 255} : kClear;
    }
    const auto texture = std::make_shared<Texture>(std::move(checks));
    Scene().Find("stage/pink")->Get<Material>()->texture = texture;
    const auto halvings = [&] {
        Shot();
        return Use<Renderer>().Context().Halvings(*texture);
    };
    // The box's top, a unit across, covers some twenty pixels of the picture from above.
    const int far = halvings();
    EXPECT_GE(far, 4);
    camera->node().SetLocalPosition({0, 2.5f, 0});
    const int near = halvings();
    EXPECT_GE(near, 0) << "the texture is held still";
    EXPECT_LT(near, far) << "seen from nearer, a finer copy is uploaded";
}

TEST_F(CameraTest, EqualPartsAreDrawnTogether) {
    Node& stage = *Scene().Find("stage");
    for (int i = 0; i < 30; ++i) {
        Node& copy = stage.AddChild("copy");
        copy.SetLocalPosition({float(i % 6) * 0.6f - 1.5f, 1.5f, float(i / 6) * 0.6f - 1.5f});
        copy.localScale = Vec3(0.3f);
        copy.Add<MeshRenderer>().material = stage.Find("pink")->Get<Material>();
    }
    Shot();
    // Floor, box and spheres, in the shadow map and in the picture.
    EXPECT_EQ(camera->Stats().drawCalls, 6);
}

}  // namespace
}  // namespace engine
