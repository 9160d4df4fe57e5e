#include <fmt/format.h>

#include "engine/core/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engine_test.h"

namespace engine {
namespace {

constexpr std::string_view kScreen = R"(<Canvas name="screen"><CanvasScaler/><Image color="#fff8f6"/>
    <Image name="card" color="#9fd8ff" width="300" height="200" radius="30"/>
    <Text name="title" text="抓娃娃机" top="100" height="80" align="center"/>
    <Image name="tag" color="#ff7ca0" left="40" top="300" width="120" height="60" radius="20"/>
    <CanvasGroup name="banner" alpha="0" top="250" height="160"><Image color="#4a3540cc"/>
        <Text text="恭喜 桃桃 抓到了焦糖小熊！" color="#ffffff"/></CanvasGroup></Canvas>)";

class PartialRedrawTest : public EngineTest {
protected:
    PartialRedrawTest() : canvas(Spawn(kScreen)) {
        renderer.DrawOffscreen();
        Step(2);
    }

    RectTransform& Part(const char* name) { return *canvas.Find(name)->AsRect(); }
    /// The pixels of the whole screen.
    std::int64_t Whole() const {
        return static_cast<std::int64_t>(engine->screenSize.x * engine->screenSize.y);
    }

    Renderer& renderer = Use<Renderer>();
    Node& canvas;
};

TEST_F(PartialRedrawTest, AScreenDrawnAgainInPartsShowsWhatADrawingOfAllOfItShows) {
    std::int64_t mostRedrawn = 0;
    for (int frame = 1; frame <= 24; ++frame) {
        // The card crosses the title and the tag, the banner fades in over them, and the tag comes to the
        // top.
        Part("card").anchoredPosition = Vec2(-400 + 35 * frame, 13.7f * frame);
        canvas.Find("banner")->Get<CanvasGroup>()->alpha = std::min(1.0f, frame / 12.0f);
        if (frame == 16) Part("tag").SetAsLastSibling();
        Step();
        mostRedrawn = std::max(mostRedrawn, renderer.Stats().redrawnPixels);
        ASSERT_EQ(renderer.ShownPicture().pixels, renderer.Screenshot().pixels) << "frame " << frame;
    }
    EXPECT_LT(mostRedrawn, Whole() / 2) << "the frames were drawn in parts";
}

TEST_F(PartialRedrawTest, ThinChangesFarApartAreDrawnAgainOnlyWhereTheyLie) {
    // Long thin spokes that turn under a see-through card cover the screen with their bounds, and little of
    // it with themselves.
    Node& spokes = Spawn(R"(<Canvas name="spokes"><CanvasScaler/>
        <Image color="#ffe9f0" gradient="#fff7f4"/>
        <Image name="spoke" color="#ffffffd0" width="6" height="1800"/>
        <Image name="spoke" color="#ff7ca0" width="4" height="1800"/>
        <Image name="spoke" color="#7cc4ff" width="6" height="1800"/>
        <Image name="card" color="#4a354080" width="600" height="400" radius="40"/></Canvas>)");
    std::vector<RectTransform*> turning;
    for (int i = 0; i < spokes.ChildCount(); ++i) {
        if (spokes.Child(i).name == "spoke") turning.push_back(spokes.Child(i).AsRect());
    }
    Step();
    for (int frame = 1; frame <= 12; ++frame) {
        for (size_t spoke = 0; spoke < turning.size(); ++spoke)
            turning[spoke]->localRotation = AngleAxis(float(spoke) * 60 + float(frame) * 0.7f, {0, 0, 1});
        const auto drawn = renderer.Stats().redraws;
        Step();
        ASSERT_EQ(renderer.Stats().redraws, drawn + 1) << "frame " << frame;
        ASSERT_EQ(renderer.ShownPicture().pixels, renderer.Screenshot().pixels) << "frame " << frame;
        // The first drawing within a mask makes the mask and draws all of the screen.
        if (frame > 1) {
            EXPECT_LT(renderer.Stats().redrawnPixels, Whole() / 10) << "frame " << frame;
        }
    }
}

TEST_F(PartialRedrawTest, OnlyWhatChangedIsDrawnAgain) {
    struct Case {
        const char* name;
        std::function<void(Node& screen)> change;
        /// Canvas units about the change, at most, that are drawn again.
        Vec2 most;
    };
    const Case cases[] = {
        {"a card moved by a little",
         [](Node& screen) { screen.Find("card")->AsRect()->anchoredPosition += Vec2(6, 4); },
         {320, 220}},
        {"a tag's colour",
         [](Node& screen) {
             screen.Find("tag")->Get<Image>()->color = Color{0, 0, 1, 1};
         },
         {140, 80}},
        {"a title's text",
         [](Node& screen) { screen.Find("title")->Get<Text>()->text = "扭蛋机"; },
         {1080, 100}},
    };
    const float pixelsPerUnit = engine->screenSize.x / 1080;
    for (const Case& one : cases) {
        const auto drawn = renderer.Stats().redraws;
        one.change(canvas);
        Step();
        EXPECT_EQ(renderer.Stats().redraws, drawn + 1) << one.name;
        const Vec2 most = one.most * pixelsPerUnit;
        EXPECT_LE(renderer.Stats().redrawnPixels, std::int64_t(most.x * most.y)) << one.name;
        EXPECT_GT(renderer.Stats().redrawnPixels, 0) << one.name;
    }
}

TEST_F(PartialRedrawTest, ATextOfNoColourIsNotDrawnAgainWhenItChanges) {
    // As a banner's text that only gives the banner its width.
    Node& sizing = Spawn(R"(<Canvas name="sizing"><CanvasScaler/>
        <Text name="width" text="恭喜 桃桃" color="#00000000" top="600" height="80"/></Canvas>)");
    Step();
    const auto drawn = renderer.Stats().redraws;
    sizing.Find("width")->Get<Text>()->text = "恭喜 桃桃 抓到了焦糖小熊！";
    Step();
    EXPECT_EQ(renderer.Stats().redraws, drawn);
}

/// A backdrop of many triangles, then in the middle what a case puts there, and over both a tag whose colour
/// changes.
class CoveredRedrawTest : public EngineTest {
protected:
    struct Case {
        const char* name;
        const char* middle;  ///< Within a rectangle that holds the tag.
        const char* clear;   ///< The colour that a camera clears its picture to.
        bool hides;          ///< Whether nothing of the backdrop need be drawn again about the tag.
    };

    /// The triangles drawn again about the tag once it changes, after checking that the screen then shows
    /// what a drawing of all of it shows.
    std::int64_t RedrawnAboutTheTag(const Case& one) {
        Node& eye = Spawn(fmt::format(R"(<Camera name="eye" clearColor="{}"/>)", one.clear));
        Node& screen = Spawn(fmt::format(R"(<Canvas name="screen"><CanvasScaler/>
            <Image color="#fff8f6" radius="200" outline="12" outlineColor="#ff7ca0" shadowColor="#00000040"
                   shadow="0 -8 40"/>
            <Rect name="middle" width="700" height="700">{}</Rect>
            <Image name="tag" color="#9fd8ff" width="200" height="100"/></Canvas>)",
                                         one.middle));
        auto* camera = eye.Get<Camera>();
        if (auto* picture = screen.Find("middle")->GetInChildren<RawImage>()) {
            camera->targetTexture = Texture::RenderTarget(300, 300);
            picture->texture = camera->targetTexture;
        }
        Renderer& renderer = Use<Renderer>();
        renderer.DrawOffscreen();
        Step(2);
        screen.Find("tag")->Get<Image>()->color = Color{1, 0.5f, 0, 1};
        Step();
        EXPECT_EQ(renderer.ShownPicture().pixels, renderer.Screenshot().pixels) << one.name;
        return renderer.Stats().redrawnTriangles;
    }
};

TEST_F(CoveredRedrawTest, WhatAnOpaqueCoverHidesIsNotDrawnAgain) {
    // The tag and what lies right under it take a few triangles; the backdrop's rounded shapes take many.
    constexpr std::int64_t kFew = 8;
    const Case cases[] = {
        {"an opaque panel", R"(<Image color="#ffffff"/>)", "#283c5a", true},
        {"a see-through panel", R"(<Image color="#ffffff80"/>)", "#283c5a", false},
        {"a camera's picture of an opaque clear colour", "<RawImage/>", "#283c5a", true},
        {"a camera's picture of a see-through clear colour", "<RawImage/>", "#283c5a80", false},
    };
    for (const Case& one : cases) {
        Restart();
        const std::int64_t drawn = RedrawnAboutTheTag(one);
        if (one.hides)
            EXPECT_LE(drawn, kFew) << one.name;
        else
            EXPECT_GT(drawn, kFew) << one.name;
    }
}

}  // namespace
}  // namespace engine
