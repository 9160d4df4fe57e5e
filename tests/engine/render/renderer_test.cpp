/*
 * Draws small scenes and checks them by the colour of chosen pixels or by what the renderer
 * reports, such as its counts of redraws, batches and atlas rows. Canvases are spawned from markup
 * and changed through their nodes. Screenshot and Capture are called directly, while the tests
 * that read ShownPicture or the counters call DrawOffscreen first and then Step, since they judge
 * the frames that the steps produce. Colours are matched through Distance with a small tolerance.
 */
#include "engine/render/renderer.h"

#include <fmt/format.h>

#include "engine/assets/texture.h"
#include "engine/render/gl.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/paint/atlas.h"
#include "engine/ui/text.h"
#include "support/gallery_test.h"

namespace engine {
namespace {

constexpr Pixel kGround{0xff, 0xf8, 0xf6, 255};
constexpr Pixel kPink{0xff, 0x7c, 0xa0, 255};
constexpr Pixel kBlue{0x9f, 0xd8, 0xff, 255};

// Sums the differences of red, green and blue and leaves alpha out. Ground to pink is 0 + 124 + 86
// = 210 and ground to blue 96 + 32 + 9 = 137, so a bound of 3 allows for rounding without taking
// one for the other.
int Distance(Pixel a, Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

/// The pixel under a point given in pixels from the lower-left corner.
Pixel At(const Picture& shot, Vec2 point) {
    // Picture rows count from the top, so y is turned over: in a shot 1920 high, y = 0 reads row
    // 1919. Fractions are cut off, and the point has to lie within the shot.
    return shot.At(static_cast<int>(point.x), shot.height - 1 - static_cast<int>(point.y));
}

class RendererTest : public GalleryTest {
protected:
    Renderer& renderer = Use<Renderer>();
};

TEST_F(RendererTest, AScreenshotShowsTheGalleryOnAnOpaqueScreen) {
    const Picture shot = renderer.Screenshot();
    ASSERT_EQ(shot.width, 1080);
    ASSERT_EQ(shot.height, 1920);
    // This row counts from the top, so the pixel lies near the lower-left corner, two rows above
    // the last.
    EXPECT_LE(Distance(shot.At(2, shot.height - 3), kGround), 3);
    for (const Pixel& pixel : shot.pixels) ASSERT_EQ(pixel.a, 255);

    // A label's ink is dark on the light ground.
    const Box label = Rect("male").Find("label")->AsRect()->WorldBox();
    // Each comparison adds 0 or 1, so this counts pixels. Black would be 255 + 248 + 246 = 749
    // from the ground; 200 leaves out the faint edges of letters.
    int inked = 0;
    for (int y = int(label.min.y); y < int(label.max.y); ++y) {
        for (int x = int(label.min.x); x < int(label.max.x); ++x)
            inked += Distance(At(shot, {x, y}), kGround) > 200;
    }
    EXPECT_GT(inked, 30);
}

TEST_F(RendererTest, LaterCanvasesAndSiblingsLieOnTop) {
    // The pink child covers the left half of the blue square, so points 50 to either side of the
    // centre fall in the middle of each half.
    Spawn(R"(<Canvas name="over" order="5"><Image name="blue" color="#9fd8ff" width="200" height="200">
               <Image name="pink" color="#ff7ca0" left="0" width="100"/></Image></Canvas>)");
    Step();
    const Picture shot = renderer.Screenshot();
    const Box blue = Rect("blue").WorldBox();
    EXPECT_LE(Distance(At(shot, blue.Center() + Vec2(50, 0)), kBlue), 3);
    EXPECT_LE(Distance(At(shot, blue.Center() - Vec2(50, 0)), kPink), 3);
}

TEST_F(RendererTest, ACanvasCanBeCapturedAloneAtAnySize) {
    Node& card = Spawn(R"(<Canvas name="card" offscreen="true"><Image color="#ff7ca0"/></Canvas>)");
    const Picture picture = renderer.Capture(*card.Get<Canvas>(), 300, 200);
    ASSERT_EQ(picture.width, 300);
    ASSERT_EQ(picture.height, 200);
    EXPECT_LE(Distance(picture.At(150, 100), kPink), 3);
    // The captured canvas must not reach the screen: its pink would be 210 away from the ground.
    EXPECT_LE(Distance(renderer.Screenshot().At(2, 2), kGround), 3);
}

TEST_F(RendererTest, APictureShownLargerThanBeforeIsDrawnFromAFinerCopy) {
    Picture stripes(1400, 1400);
    for (int y = 0; y < stripes.height; ++y) {
        // Stripes two pixels wide: columns 0 and 1 are pink, 2 and 3 blue, and so on. Shown at 350
        // instead of 1400, one pixel covers a whole period of four columns, which is why the
        // colours blend.
        for (int x = 0; x < stripes.width; ++x) stripes.At(x, y) = x / 2 % 2 ? kBlue : kPink;
    }
    Node& canvas =
        Spawn(R"(<Canvas name="over" order="5"><Image name="striped" width="350" height="350"/></Canvas>)");
    canvas.Find("striped")->Get<Image>()->sprite = std::make_shared<Texture>(std::move(stripes));
    // The spread of red across the middle of a row of the picture.
    const auto contrast = [&] {
        Step();
        const Picture shot = renderer.Screenshot();
        const Vec2 centre = Rect("striped").WorldBox().Center();
        // The extremes start the wrong way round so that the first sample replaces both. Red is
        // 255 in pink and 159 in blue, so the spread can reach about 96 when the stripes are
        // sharp.
        int least = 255, most = 0;
        for (int x = 0; x < 16; ++x) {
            least = std::min<int>(least, At(shot, centre + Vec2(x, 0)).r);
            most = std::max<int>(most, At(shot, centre + Vec2(x, 0)).r);
        }
        return most - least;
    };
    EXPECT_LT(contrast(), 10) << "at a quarter of its size, the stripes blend";
    // Wider than the screen, but the sixteen samples start at the centre, which stays in view.
    Rect("striped").SetSize(Vec2(1400));
    EXPECT_GT(contrast(), 80) << "at its own size, each stripe shows";
}

TEST_F(RendererTest, APictureNoLongerShownIsLetGoAndUploadedAgainWhenShownAgain) {
    // A JPEG decoded at half its size, as the pictures that cover the screen are, and drawn once decoded.
    Picture stripes(1000, 600);
    for (int y = 0; y < stripes.height; ++y) {
        for (int x = 0; x < stripes.width; ++x) stripes.At(x, y) = x / 100 % 2 ? kBlue : kPink;
    }
    const Bytes file = stripes.EncodeJpeg(95);
    std::optional<Picture> half = Picture::Decode(file, Vec2(500, 300));
    ASSERT_EQ(half->width, 500);
    const TexturePtr texture = Texture::FromFile(file, std::move(*half), false);
    Node& canvas =
        Spawn(R"(<Canvas name="over" order="5"><Image name="striped" width="500" height="300"/></Canvas>)");
    Image& striped = *canvas.Find("striped")->Get<Image>();
    striped.sprite = texture;
    renderer.DrawOffscreen();
    // A count of halvings of zero or more is taken to mean that the context holds the texture; a
    // negative one, that it does not.
    const auto held = [&] { return renderer.Context().Halvings(*texture) >= 0; };
    // The centre is column 500 of the original stripes, just where pink turns to blue, so later
    // readings are compared with the first one and not with a fixed colour.
    const auto shown = [&] { return At(renderer.ShownPicture(), Rect("striped").WorldBox().Center()); };
    Step();
    ASSERT_TRUE(held());
    const Pixel first = shown();

    // Covered, as by a screen that slides over it and back, it stays; put away for longer, it is let go.
    striped.node().SetActive(false);
    Wait(0.5);
    EXPECT_TRUE(held());
    // Adds to the wait before it: the picture is still held after 0.5 seconds out of sight and
    // gone after 1.5.
    Wait(1);
    EXPECT_FALSE(held());

    striped.node().SetActive(true);
    Step();
    EXPECT_TRUE(held());
    EXPECT_LE(Distance(shown(), first), 3);
}

class AtlasTest : public EngineTest {
protected:
    Renderer& renderer = Use<Renderer>();
};

TEST_F(AtlasTest, ItStartsSmallAndGrowsWhenWhatIsShownDoesNotFit) {
    // Plain pictures shown at their size, six to a shelf of the atlas, and two shelves take most of the rows
    // that it starts with.
    constexpr int kSide = 300, kOnAShelf = 6, kCount = 3 * kOnAShelf;
    // The largest index is 17, giving 238 and 12, so both channels fit in a byte. Neighbours
    // differ by 14 + 14 = 28, enough to notice a picture that shows another's pixels.
    const auto tint = [](int index) {
        return Pixel{std::uint8_t(14 * index), std::uint8_t(250 - 14 * index), 200, 255};
    };
    engine->screenSize = {1080, 1920};
    std::string images;
    // Three columns and six rows, all within 1080 by 1920 so that each centre can be read. Index
    // 17 sits at x = 340, y = -750, and its far edges are 490 and 900 from the middle.
    for (int index = 0; index < kCount; ++index)
        images += fmt::format(R"(<Image name="p{}" width="{}" height="{}" x="{}" y="{}"/>)", index, kSide,
                              kSide, 340 * (index % 3 - 1), 800 - 310 * (index / 3));
    Node& canvas = Spawn(fmt::format(R"(<Canvas name="over">{}</Canvas>)", images));
    const auto picture = [&](int index) { return canvas.Find(fmt::format("p{}", index)); };
    for (int index = 0; index < kCount; ++index)
        picture(index)->Get<Image>()->sprite = std::make_shared<Texture>(Picture(kSide, kSide, tint(index)));
    renderer.DrawOffscreen();
    // Shows the first `count` pictures, hides the others and returns the atlas height after one
    // step.
    const auto show = [&](int count) {
        for (int index = 0; index < kCount; ++index) picture(index)->SetActive(index < count);
        Step();
        return renderer.Stats().atlasRows;
    };
    // Twelve pictures fill two shelves and fit the starting height. The six added next need a
    // third shelf, which makes the atlas grow.
    EXPECT_EQ(show(2 * kOnAShelf), Atlas::kLeastHeight);
    EXPECT_GT(show(kCount), Atlas::kLeastHeight);
    // Read after the growth, so the twelve pictures placed earlier are checked along with the new
    // ones.
    const Picture shot = renderer.ShownPicture();
    for (int index = 0; index < kCount; ++index)
        EXPECT_LE(Distance(At(shot, picture(index)->AsRect()->WorldBox().Center()), tint(index)), 3) << index;
}

class StillScreenTest : public EngineTest {};

TEST_F(StillScreenTest, AnUnchangedScreenIsNotDrawnAgain) {
    Renderer& renderer = Use<Renderer>();
    renderer.DrawOffscreen();
    Node& canvas = Spawn(R"(<Canvas name="still"><CanvasScaler/><Image color="#fff8f6"/>
                              <Image name="card" color="#9fd8ff" width="400" height="300" radius="30"/>
                              <Text name="title" text="抓娃娃" top="100" height="80" align="center"/></Canvas>)");
    // Lets the new canvas settle before the count is taken; the later checks are all relative to
    // it.
    Step(2);
    const auto drawn = renderer.Stats().redraws;
    EXPECT_GE(drawn, 1);
    Step(10);
    EXPECT_EQ(renderer.Stats().redraws, drawn);
    // One batch: the atlas holds the glyphs and plain colour alike.
    EXPECT_EQ(renderer.Stats().uiDrawCalls, 1);

    canvas.Find("card")->Get<Image>()->color = Color{1, 0, 0, 1};
    Step();
    EXPECT_EQ(renderer.Stats().redraws, drawn + 1);
    // Asks for a redraw although nothing in the scene has changed.
    renderer.Invalidate();
    Step();
    EXPECT_EQ(renderer.Stats().redraws, drawn + 2);
}

TEST_F(StillScreenTest, AGroupFadedPastSeeingIsNotDrawnAgainAsItGoes) {
    Renderer& renderer = Use<Renderer>();
    renderer.DrawOffscreen();
    // The banner's own alpha is 0xcc, or 204. Times 0.001 that is about 0.2 of a colour step, too
    // little to show; times 0.01 it is about 2 steps.
    for (const auto& [alpha, seen] : {std::pair{"0.001", false}, {"0.01", true}}) {
        Node& canvas = Spawn(fmt::format(R"(<Canvas name="fading"><CanvasScaler/><Image color="#fff8f6"/>
            <CanvasGroup name="banner" alpha="{}" height="120"><Image color="#4a3540cc"/></CanvasGroup></Canvas>)",
                                         alpha));
        Step(2);
        const auto drawn = renderer.Stats().redraws;
        canvas.Find("banner")->SetActive(false);
        Step();
        // `seen` counts as 0 or 1, so hiding the banner must cost one redraw only where it could
        // be seen.
        EXPECT_EQ(renderer.Stats().redraws, drawn + seen) << alpha;
        // Removed so that the next round's canvas does not share the screen with this one.
        canvas.DestroyNow();
    }
}

}  // namespace
}  // namespace engine
