#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "frame/game_manager.h"
#include "frame/widgets/decorations.h"
#include "frame/widgets/font_setters.h"
#include "frame/widgets/size_fitters.h"
#include "frame/widgets/virtualizing_scroll_rect.h"
#include "support/gallery_test.h"

namespace morvelle {
namespace {

class CarouselTest : public GalleryTest {
protected:
    CarouselTest() { Watch(carousel); }

    void Watch(VirtualizingScrollRect& watched) {
        watched.onFillData.Listen({&watched, [this](int page, const std::vector<Handle<Node>>& children) {
                                       filled = std::to_string(page);
                                       for (const auto& child : children) filled += child->name;
                                   }});
    }
    /// The child that exactly fills the viewport once everything is at rest.
    std::string Shown() {
        Wait(2);
        for (Node* child : The<ScrollRect>("carousel").content->Children()) {
            if (carousel.isSettled && child->Position() == carousel.node().ToWorld({240, -110, 0}))
                return child->name;
        }
        return "none";
    }

    VirtualizingScrollRect& carousel = The<VirtualizingScrollRect>("carousel");
    std::string filled;
};

TEST_F(CarouselTest, TurnsWithoutEndInBothDirections) {
    carousel.NextPage();
    EXPECT_EQ(filled, "1abc");
    EXPECT_EQ(Shown(), "b");
    for (int i = 0; i < 5; ++i) carousel.PrevPage();
    EXPECT_EQ(filled, "-4bca");
    EXPECT_EQ(Shown(), "c");
    EXPECT_EQ(carousel.GetPageForPosition({240 - 2.5f * 480, 0, 0}), 2) << "halves go to the even page";
}

TEST_F(CarouselTest, AShortSwipeAndALongDragEachTurnOnePage) {
    Drag("carousel", {-80, 0});
    EXPECT_FALSE(carousel.isSettled);
    EXPECT_EQ(Shown(), "b");

    Touch("carousel");
    Move({350, 0});
    EXPECT_EQ(filled, "0cab");
    Lift();
    EXPECT_EQ(Shown(), "a");
}

TEST_F(CarouselTest, ALeapOfSeveralPagesLeavesNoGap) {
    carousel.SetCurrentPage(7);
    carousel.ScrollToClosestElement();
    EXPECT_EQ(Shown(), "b");
}

TEST_F(CarouselTest, IsStillFilledWhenItWasHiddenDuringItsFirstFrame) {
    Node& second = Spawn(R"(<Include src="Test/Gallery" name="Second"/>)");
    Watch(*second.GetInChildren<VirtualizingScrollRect>());
    second.SetActive(false);
    Step();
    second.SetActive(true);
    Step();
    EXPECT_EQ(filled, "0cab");
}

using DecorationsTest = GalleryTest;

TEST_F(DecorationsTest, TheSpinnerStepsAndTheTickerLoops) {
    EXPECT_NEAR(ToEuler(Rect("spinner").localRotation).z, 30, 0.01f);
    Wait(0.1);
    EXPECT_NEAR(ToEuler(Rect("spinner").localRotation).z, 60, 0.01f);

    int switches = 0;
    The<Looper>("ticker").onSwitch.Listen({&Scene(), [&] { ++switches; }});
    Step(140);
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(Rect("ticker").Child(4).name, "l1");
    EXPECT_EQ(Rect("l0").anchoredPosition.y, Rect("l4").anchoredPosition.y - 70);
}

TEST_F(DecorationsTest, AnInputAlignsByGeometryOnceItHasInk) {
    Rect("nickname").Add<FontSetterForInputField>();
    const Text& text = *The<InputField>("nickname").textComponent;
    Tap("nickname");
    Type(" ");
    EXPECT_FALSE(text.alignByGeometry);
    Type("a");
    EXPECT_TRUE(text.alignByGeometry);
    Hit(Key::Backspace);
    EXPECT_FALSE(text.alignByGeometry);
}

TEST_F(DecorationsTest, AFitterTakesItsParentsSizeLessThePadding) {
    const Node& parent = Spawn(R"(<Rect name="parent" width="500" height="300">
        <RectTransfromSizeFitter name="fitted" width="1" height="1" padding="10 20 30 40"/></Rect>)");
    Step();
    EXPECT_EQ(parent.Child(0).AsRect()->Size(), Vec2(470, 230));
}

class SceneImageTest : public EngineTest {};

TEST_F(SceneImageTest, ARawImageGetsACameraPictureOfItsWholeSizeOnTheScreen) {
    Spawn(R"(<GameManager name="manager" gameCamera="eye"><Node name="eye"><Camera/></Node></GameManager>)");
    // The canvas's units are half pixels, and the image is drawn at twice its height.
    Node& canvas = Spawn(R"(<Canvas name="screen"><CanvasScaler referenceResolution="1080 1920"/>
                              <RawImage name="view" width="199.6" height="60.4" scale="1 2">
                              <RawImageSizeFitter/></RawImage></Canvas>)");
    Step(3);
    const TexturePtr& picture = canvas.Find("view")->Get<RawImage>()->texture;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Size(), Vec2(99, 60));
    EXPECT_EQ(GameManager::Instance()->gameCamera->targetTexture, picture);
}

}  // namespace
}  // namespace morvelle
