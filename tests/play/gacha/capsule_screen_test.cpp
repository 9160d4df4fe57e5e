/*
 * Plays the capsule machine's screen against a sandbox server: a test opens it for a signed-in
 * player, waits for the loading cover to go, taps a knob and waits for the prizes to fade in. It
 * then compares the screen's state with what the sandbox recorded, the balance and the draw
 * requests. Faults are injected before the tap that should meet them. Other tests compare rendered
 * pixels frame by frame, post raw touches to labels and to a closing screen, or let the store
 * cover the machine in the middle of a draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "drive/targets.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/scroll/scroll_snap.h"
#include "engine/ui/text.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "play/gacha/gacha.h"
#include "play/gacha/gacha_rows.h"
#include "play/gacha/ui_in_game_gacha.h"
#include "server/doll_service_manager.h"
#include "support/app_test.h"
#include "support/case_names.h"
#include "support/shots.h"

namespace morvelle {
namespace {

constexpr int kCapsuleMachine = 3;  // 10 diamonds a draw
// What the sandbox's player owns after signing in; the expected balances are counted down from it.
constexpr int kStartDiamonds = 500;

class CapsuleScreenTest : public AppTest {
protected:
    explicit CapsuleScreenTest(engine::Vec2 screen = {540, 960}) : AppTest(screen) {}

    // Expects a signed-in player. Tests that change the balance or the machine call SignIn
    // themselves and then use this overload; the one without arguments does both steps.
    UI_InGame_Gacha& Open(DollItem machine) {
        // The canvas matches the screen's width from sign-in on.
        UIRoot::Instance()->Get<CanvasScaler>()->matchWidthOrHeight = 0;
        // Gives the scaler time to take up the new setting before the view is opened on its
        // canvas.
        Wait(0.1);
        auto* view = UIManager::Instance()->OpenView<UI_InGame_Gacha>(UI_InGame_Gacha::VIEW_PATH,
                                                                      Tuple::Create(std::move(machine)));
        EXPECT_NE(view, nullptr);
        if (!view) {
            // Copies the app's log into the test's output, since a null view alone does not tell
            // why it failed to open.
            for (const auto& line : log.lines) ADD_FAILURE() << line;
        }
        return *view;
    }
    UI_InGame_Gacha& Open() {
        SignIn();
        return Open(Machine(kCapsuleMachine));
    }

    /// Waits for the loading cover to go, as a player would before touching the machine.
    void UntilReady(UI_InGame_Gacha& screen) {
        // Allows 600 frames, ten seconds, but goes on as soon as the cover is inactive.
        for (int frame = 0; frame < 600 && screen.loadingView->node().IsActive(); ++frame) Wait(1 / 60.0);
        ASSERT_FALSE(screen.loadingView->node().IsActive());
    }
    // Asks the sandbox and not the screen, so it shows what was really charged.
    int Diamonds() { return sandbox.BalancesOf(player.userId).diamond; }
    // Counts requests that reached the sandbox, so 0 means that a tap led to no call, not merely
    // to no charge.
    size_t Draws() { return sandbox.Requests("gacha").size(); }
    void UntilPrizes(UI_InGame_Gacha& screen) {
        // The prizes fade in through this alpha, and 1 marks the end of the fade. The limit of 900
        // frames, 15 seconds, has to cover the falling capsule and the server's answer as well.
        for (int frame = 0; frame < 900 && screen.result->alpha < 1; ++frame) Wait(1 / 60.0);
        ASSERT_EQ(screen.result->alpha, 1);
    }
    /// Draws with one knob and waits until the prizes have faded in.
    void Draw(UI_InGame_Gacha& screen, const std::string& knob) {
        Run("tap " + knob);
        UntilPrizes(screen);
    }
    /// A single draw that the server fails, answered as a player would.
    void FailADraw(UI_InGame_Gacha& screen) {
        UntilReady(screen);
        // Must be in place before the tap, because the tap is what sends the request.
        sandbox.Inject("gacha", sandbox::Fault::HttpStatus(500));
        Run("tap PlayOnce");
        Run("until 与服务器通讯失败。");
        Run("answer -1");
    }
};

TEST_F(CapsuleScreenTest, TenDrawsShowTenPagesAndChargeTenTimesThePrice) {
    UI_InGame_Gacha& screen = Open();
    UntilReady(screen);
    SaveShotIfAsked("capsule_idle");
    Run("tap Play10Times");
    Wait(0.7);
    SaveShotIfAsked("capsule_drawing");
    UntilPrizes(screen);
    Wait(0.7);
    SaveShotIfAsked("capsule_result");
    EXPECT_EQ(screen.resultList.size(), 10u);
    EXPECT_EQ(screen.txtPostionMark->text, "1/10");
    EXPECT_EQ(screen.txtDollName->text, screen.resultList[0].name);
    // Ten draws at 10 diamonds: 500 - 100 = 400, on the server and in the screen's own counter.
    EXPECT_EQ(Diamonds(), kStartDiamonds - 100);
    EXPECT_EQ(screen.txtDiamondCount->text, std::to_string(kStartDiamonds - 100));

    // Drags 200 units to the left, which must turn exactly one page; the wait lets the page come
    // to rest.
    Run("drag 370 270 170 270");
    Wait(1);
    EXPECT_EQ(screen.txtPostionMark->text, "2/10");
    EXPECT_EQ(screen.txtDollName->text, screen.resultList[1].name);

    Run("tap btnOK");
    EXPECT_FALSE(screen.isPlaying);
    EXPECT_EQ(screen.result->alpha, 0);
}

TEST_F(CapsuleScreenTest, OneAndThreeDrawsChargeTheirPriceAndMarkTheirPages) {
    UI_InGame_Gacha& screen = Open();
    UntilReady(screen);
    Draw(screen, "PlayOnce");
    Wait(0.7);
    SaveShotIfAsked("capsule_result_1");
    EXPECT_EQ(screen.resultList.size(), 1u);
    // A single prize gets no page mark, as there is nothing to turn to.
    EXPECT_EQ(screen.txtPostionMark->text, "");
    EXPECT_EQ(Diamonds(), kStartDiamonds - 10);
    Run("tap btnOK");

    Draw(screen, "Play3Times");
    Wait(0.7);
    SaveShotIfAsked("capsule_result_3");
    EXPECT_EQ(screen.resultList.size(), 3u);
    EXPECT_EQ(screen.txtPostionMark->text, "1/3");
    // The single draw before cost 10 and these three cost 30, so 460 are left.
    EXPECT_EQ(Diamonds(), kStartDiamonds - 40);
}

TEST_F(CapsuleScreenTest, AGuestsOwnDrawIsListedUnderTheGuestsName) {
    UI_InGame_Gacha& screen = Open();
    ASSERT_TRUE(DollServiceManager::Instance()->loginResponse->name.empty()) << "a guest has no name";
    UntilReady(screen);
    Draw(screen, "PlayOnce");
    Run("tap btnOK");
    Wait(2);
    std::vector<std::string> shown;
    // Inactive rows are left out, so the first entry is the topmost one the player can see.
    for (const GachaRecordTemplate* row : screen.gachaRecords->GetAllInChildren<GachaRecordTemplate>())
        if (row->node().IsActive()) shown.push_back(row->txtName->text);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.front().starts_with("游客 扭到「")) << shown.front();
}

TEST_F(CapsuleScreenTest, TheTrialIsFreeAndNeedsNoDiamonds) {
    SignIn();
    // Signing in comes first, then both the server's balance and the session's copy are set to 0,
    // so that the two agree when the screen opens.
    sandbox.SetBalances(player.userId, {.gold = 1000, .heart = 500, .diamond = 0});
    DollServiceManager::Instance()->diamond = 0;
    UI_InGame_Gacha& screen = Open(Machine(kCapsuleMachine));
    UntilReady(screen);
    Draw(screen, "PlayTry");
    EXPECT_EQ(screen.resultList.size(), 1u);
    EXPECT_EQ(Diamonds(), 0);
    const std::string asked = sandbox.Requests("gacha").back().body;
    // The request itself must mark the draw as a trial; an unchanged balance of 0 would not show
    // that.
    EXPECT_NE(asked.find("\"test\":true"), std::string::npos) << asked;
    EXPECT_NE(asked.find("\"count\":1"), std::string::npos) << asked;
}

TEST_F(CapsuleScreenTest, TooFewDiamondsOfferTheStoreAndDrawNothing) {
    SignIn();
    sandbox.SetBalances(player.userId, {.gold = 1000, .heart = 500, .diamond = 25});
    // 25 diamonds pay for two draws but not for the 30 that three cost.
    DollServiceManager::Instance()->diamond = 25;
    UI_InGame_Gacha& screen = Open(Machine(kCapsuleMachine));
    UntilReady(screen);
    Run("tap Play3Times");
    Run("until 钻石不足，是否充值？");
    EXPECT_FALSE(screen.isPlaying);
    // The shortage is noticed before anything is sent, so the sandbox has seen no draw at all.
    EXPECT_EQ(Draws(), 0u);
    Run("answer -1");
    Run("until UI_Charge");
}

TEST_F(CapsuleScreenTest, AnEmptyPrizeListIsAFailedDrawAndTheMachineIsReadyAgain) {
    UI_InGame_Gacha& screen = Open();
    UntilReady(screen);
    // Replaces only the list in the answer. The request itself succeeds, yet a draw without prizes
    // must be treated like one that failed.
    sandbox.Inject("gacha", sandbox::Fault::Patch(R"({"list": []})"));
    Run("tap PlayOnce");
    Run("until 与服务器通讯失败。");
    Run("answer -1");
    EXPECT_FALSE(screen.isPlaying);
    EXPECT_EQ(screen.result->alpha, 0);

    // A normal draw right after shows that the failed one left nothing behind that blocks the
    // knobs.
    Draw(screen, "PlayOnce");
    EXPECT_EQ(screen.resultList.size(), 1u);
}

TEST_F(CapsuleScreenTest, AFailedDrawSaysSoAndTheMachineIsReadyAgain) {
    UI_InGame_Gacha& screen = Open();
    FailADraw(screen);
    EXPECT_FALSE(screen.isPlaying);
    EXPECT_EQ(Diamonds(), kStartDiamonds);
}

TEST_F(CapsuleScreenTest, AFailedDrawStopsTheFallingCapsuleAndTheLightBreathesOn) {
    UI_InGame_Gacha& screen = Open();
    FailADraw(screen);
    // The test needs a capsule that is still falling when the failure is answered; once landed,
    // there would be nothing left to stop.
    ASSERT_FALSE(screen.finished) << "the capsule landed before the failure was answered";
    // Time enough for a capsule that was not stopped to land, which would set finished.
    Wait(2);
    EXPECT_FALSE(screen.finished);
    EXPECT_TRUE(screen.gacha->lightSequence.IsActive());
    EXPECT_FALSE(screen.gacha->gachaStuff->node().IsActive());
}

TEST_F(CapsuleScreenTest, TheLoadingCoverGoesWithoutADetailPicture) {
    SignIn();
    DollItem machine = Machine(kCapsuleMachine);
    // With no picture to load, the cover must not wait for one.
    machine.detailImage.clear();
    UI_InGame_Gacha& screen = Open(machine);
    Wait(1);
    EXPECT_FALSE(screen.loadingView->node().IsActive());
}

TEST_F(CapsuleScreenTest, TheLoadingCoverGoesWhenTheDetailPictureDoesNotCome) {
    SignIn();
    const DollItem machine = Machine(kCapsuleMachine);
    sandbox.Inject("upload/" + machine.detailImage, sandbox::Fault::HttpStatus(500));
    UI_InGame_Gacha& screen = Open(machine);
    Wait(2);
    // The cover still waits after two seconds and has given up after four, so its time limit must
    // lie between the two.
    EXPECT_TRUE(screen.loadingView->node().IsActive());
    Wait(2);
    EXPECT_FALSE(screen.loadingView->node().IsActive());
}

TEST_F(CapsuleScreenTest, TheMachineAtRestLooksAsKept) {
    // Switched on before the screen opens, so that it is drawn offscreen from its first frame.
    engine::Use<engine::Renderer>().DrawOffscreen();
    Open();
    // On the virtual clock the rays have turned, and the light breathed, as far as in every run.
    Wait(3);
    ExpectLooksAsKept(engine::Use<engine::Renderer>().ShownPicture(), "capsule_at_rest");
}

TEST_F(CapsuleScreenTest, TheTurningRaysShowAsADrawingOfAllOfTheScreenDoesAndRedrawLittleOfIt) {
    engine::Renderer& renderer = engine::Use<engine::Renderer>();
    renderer.DrawOffscreen();
    UI_InGame_Gacha& screen = Open();
    UntilReady(screen);
    Wait(0.5);
    const Picture first = renderer.ShownPicture();
    // Opening the screen has already caused redraws, so the counts below are measured from here.
    const auto redraws = renderer.Stats().redraws;
    std::int64_t mostRedrawn = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Wait(1 / 60.0);
        // One side is the picture built up by partial redraws, the other a drawing of the whole
        // screen. Equal pixels in each frame mean that no part which changed was left out.
        ASSERT_EQ(renderer.ShownPicture().pixels, renderer.Screenshot().pixels) << "frame " << frame;
        if (renderer.Stats().redraws > redraws)
            mostRedrawn = std::max(mostRedrawn, renderer.Stats().redrawnPixels);
    }
    EXPECT_NE(renderer.ShownPicture().pixels, first.pixels) << "the rays turned";
    // The two limits frame the pace: more than 5 and fewer than 20 redraws in 30 frames.
    EXPECT_GT(renderer.Stats().redraws, redraws + 5) << "they turned on";
    EXPECT_LT(renderer.Stats().redraws, redraws + 20) << "in steps, not in every frame";
    // A fifth of the screen, 518400 / 5 = 103680 pixels, is the limit for the largest single
    // redraw.
    EXPECT_LT(mostRedrawn, 540 * 960 / 5) << "only about the rays' edges and the light";
}

// The rays are drawn again within a mask of their edges, beneath whatever else comes over the screen: a
// translucent layer above them, a layer that changes as a whole, a picture of a new size.
TEST_F(CapsuleScreenTest, WhatComesOverTheTurningRaysShowsAsADrawingOfAllOfTheScreenDoes) {
    // Set before the player reaches the lobby, so that a notice is there to be shown over the
    // machine.
    sandbox.Inject("notice",
                   sandbox::Fault::Answer(R"({"errorCode":0,"list":[{"id":5,"content":"抓到啦"}]})"));
    engine::Renderer& renderer = engine::Use<engine::Renderer>();
    renderer.DrawOffscreen();
    // Through the lobby, over which the server's notices pass.
    Run("tap 同意并继续");
    Run("tap 游客登录");
    Run("until 幸运扭蛋");
    Run("tap 幸运扭蛋");
    auto* screen = UIManager::Instance()->GetView<UI_InGame_Gacha>();
    ASSERT_NE(screen, nullptr);
    UntilReady(*screen);
    const UIRoot& root = *UIRoot::Instance();
    const auto noticeShown = [&root] { return root.globalMessage->node().IsActive(); };
    for (int frame = 0; frame < 15 * 60 && !noticeShown(); ++frame) Wait(1 / 60.0);
    ASSERT_TRUE(noticeShown());

    // comeOver runs once, then the frames are compared, then goAway clears the screen for the next
    // case. stillShown prolongs the comparison for things that leave by themselves; by default it
    // does not.
    struct Case {
        const char* name;
        std::function<void()> comeOver, goAway;
        std::function<bool()> stillShown = [] { return false; };
    };
    // The order matters. The notice comes first because it is already showing when the loop
    // begins, and the larger window last because its size is not set back.
    const Case cases[] = {
        {"a notice fading in and out", [] {}, [] {}, noticeShown},
        {"a message springing in",
         [] { UIManager::Instance()->OpenView("UI/UI_Popup_Message", Tuple::Create("", "抓到啦！")); },
         [this] { Run("back"); }},
        {"a failed draw's dialog",
         [this] {
             sandbox.Inject("gacha", sandbox::Fault::HttpStatus(500));
             Run("tap PlayOnce");
         },
         [this] { Run("answer -1"); }},
        {"the prizes' page under its scrim",
         [this, screen] {
             Run("tap PlayOnce");
             UntilPrizes(*screen);
         },
         [this] { Run("tap btnOK"); }},
        {"a larger window",
         [] {
             engine::Engine::Get().screenSize = {600, 1000};
         },
         [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.comeOver();
        int drawnInPart = 0;
        // At least 30 frames are compared; while stillShown holds, it goes on for up to 600, ten
        // seconds.
        for (int frame = 0; frame < 30 || (c.stillShown() && frame < 10 * 60); ++frame) {
            const auto redraws = renderer.Stats().redraws;
            Wait(1 / 60.0);
            ASSERT_EQ(renderer.ShownPicture().pixels, renderer.Screenshot().pixels) << "frame " << frame;
            // Read anew in each frame because the last case changes it: the limit of a fifth grows
            // from 103680 to 120000 pixels at 600 by 1000.
            const engine::Vec2 size = engine::Engine::Get().screenSize;
            if (renderer.Stats().redraws > redraws && renderer.Stats().redrawnPixels < size.x * size.y / 5)
                ++drawnInPart;
        }
        // Without this, a renderer that drew the whole screen each time would pass the pixel
        // comparison as well.
        EXPECT_GT(drawnInPart, 0) << "the rays turned on, drawn again about their edges alone";
        c.goAway();
    }
}

/// A knob of the machine, touched on the label beneath it.
struct KnobLabel : NamedCase {
    const char* knob;
    const char* label;
    std::size_t prizes;
};

class KnobLabels : public CapsuleScreenTest, public testing::WithParamInterface<KnobLabel> {};

TEST_P(KnobLabels, ATapOnTheLabelDrawsAsItsKnobDoes) {
    UI_InGame_Gacha& screen = Open();
    UntilReady(screen);
    const auto knob =
        std::ranges::find(screen.gacha->btns, GetParam().knob,
                          [](const Handle<engine::Button>& button) { return button->node().name; });
    ASSERT_NE(knob, screen.gacha->btns.end());
    engine::Button& button = **knob;
    engine::Node& label = *button.node().Parent()->Find("label");
    // Makes sure that the node touched below is the label of this knob before anything is
    // concluded from it.
    ASSERT_EQ(label.Get<engine::Text>()->text, GetParam().label);

    const engine::Vec2 point = drive::TouchPoint(*label.AsRect());
    auto& input = engine::Use<engine::Input>();
    // Press and lift are posted separately, with a pause, so that the pressed state can be looked
    // at in between.
    input.Post(engine::Input::PointerDown{point});
    Wait(0.2);
    EXPECT_LT(button.ShownScale(), 1) << "the knob sinks under the finger on its label";
    input.Post(engine::Input::PointerUp{point});
    UntilPrizes(screen);
    EXPECT_EQ(screen.resultList.size(), GetParam().prizes);
    // Quat takes w first, so (1, 0, 0, 0) is no rotation. The label hangs on the knob's parent and
    // not on the knob, which is why it can stay upright.
    EXPECT_NE(button.node().localRotation, engine::Quat(1, 0, 0, 0)) << "the knob turned";
    EXPECT_EQ(label.localRotation, engine::Quat(1, 0, 0, 0)) << "its label did not";
}

INSTANTIATE_TEST_SUITE_P(OfEachKnob, KnobLabels,
                         testing::Values(KnobLabel{{"Trial"}, "PlayTry", "试一试", 1},
                                         KnobLabel{{"Once"}, "PlayOnce", "扭一次", 1},
                                         KnobLabel{{"ThreeTimes"}, "Play3Times", "扭三次", 3},
                                         KnobLabel{{"TenTimes"}, "Play10Times", "扭十次", 10}),
                         ByName());

TEST_F(CapsuleScreenTest, ALabelPressedWhileItsKnobCouldTakeNoTouchDrawsNothingWhenLifted) {
    UI_InGame_Gacha& screen = Open();
    UntilReady(screen);
    engine::Button& knob = *screen.node().FindNearest("PlayOnce")->Get<engine::Button>();
    const engine::Vec2 point = drive::TouchPoint(*knob.node().Parent()->Find("label")->AsRect());
    auto& input = engine::Use<engine::Input>();
    // The knob is disabled for the press alone and enabled again before the lift, so its state at
    // the press has to decide.
    knob.SetEnabled(false);
    input.Post(engine::Input::PointerDown{point});
    Wait(0.1);
    knob.SetEnabled(true);
    input.Post(engine::Input::PointerUp{point});
    Wait(1);
    EXPECT_EQ(Draws(), 0u) << "as a press on the knob itself would not have drawn";
}

/// A touch that reaches the machine once the player has gone back: a press that is lifted only after the back
/// key, or a tap while the screen slides away.
struct LateTouch : NamedCase {
    bool onLabel;
    bool pressedBeforeBack;
};

class TouchesOnALeavingScreen : public CapsuleScreenTest, public testing::WithParamInterface<LateTouch> {};

TEST_P(TouchesOnALeavingScreen, DrawNothing) {
    UI_InGame_Gacha& screen = Open();
    UntilReady(screen);
    engine::Node& knob = *screen.node().FindNearest("PlayOnce");
    engine::Node& touched = GetParam().onLabel ? *knob.Parent()->Find("label") : knob;
    auto& input = engine::Use<engine::Input>();
    if (GetParam().pressedBeforeBack)
        input.Post(engine::Input::PointerDown{drive::TouchPoint(*touched.AsRect())});
    Wait(0.1);
    input.Post(engine::Input::KeyDown{engine::Key::Back});
    input.Post(engine::Input::KeyUp{engine::Key::Back});
    // Two frames: enough for the back key to take effect, and short enough that the screen is
    // still there to be touched.
    Wait(1 / 30.0);
    ASSERT_TRUE(screen.IsClosing());
    // Worked out again because the screen has begun to move and its knob and label move with it.
    const engine::Vec2 point = drive::TouchPoint(*touched.AsRect());
    if (!GetParam().pressedBeforeBack) input.Post(engine::Input::PointerDown{point});
    Wait(1 / 60.0);
    input.Post(engine::Input::PointerUp{point});
    Wait(1);
    EXPECT_EQ(Draws(), 0u);
    EXPECT_EQ(Diamonds(), kStartDiamonds);
    EXPECT_EQ(UIManager::Instance()->GetView<UI_InGame_Gacha>(), nullptr) << "the screen went";
}

INSTANTIATE_TEST_SUITE_P(OfAKnob, TouchesOnALeavingScreen,
                         testing::Values(LateTouch{{"PressedOnTheLabelAndLiftedAfterTheBackKey"}, true, true},
                                         LateTouch{{"PressedOnTheKnobAndLiftedAfterTheBackKey"}, false, true},
                                         LateTouch{{"TappedOnTheLabelAsTheScreenSlidesAway"}, true, false},
                                         LateTouch{{"TappedOnTheKnobAsTheScreenSlidesAway"}, false, false}),
                         ByName());

class TallCapsuleScreenTest : public CapsuleScreenTest {
protected:
    TallCapsuleScreenTest() : CapsuleScreenTest({540, 1200}) {}
};

TEST_F(TallCapsuleScreenTest, FitsATallScreen) {
    UI_InGame_Gacha& screen = Open();
    UntilReady(screen);
    SaveShotIfAsked("capsule_idle_tall");
    Run("tap Play10Times");
    Wait(0.7);
    SaveShotIfAsked("capsule_drawing_tall");
    UntilPrizes(screen);
    Wait(0.7);
    SaveShotIfAsked("capsule_result_tall");
    EXPECT_EQ(screen.resultList.size(), 10u);
}

/// The player opens the store while the capsule falls; the draw's answer comes before the store covers the
/// screen or while it does.
enum class DrawAnswer { BeforeTheCover, UnderTheCover };

std::string NameOf(DrawAnswer answer) {
    return answer == DrawAnswer::BeforeTheCover ? "BeforeTheCover" : "UnderTheCover";
}
// GoogleTest finds this overload through the argument's namespace and prints the name in failures
// instead of a bare value.
void PrintTo(DrawAnswer answer, std::ostream* out) {
    *out << NameOf(answer);
}

class CoveredCapsuleScreenTest : public CapsuleScreenTest, public testing::WithParamInterface<DrawAnswer> {};

TEST_P(CoveredCapsuleScreenTest, ThePrizesShowWhenThePlayerComesBack) {
    UI_InGame_Gacha& screen = Open();
    UntilReady(screen);
    const bool late = GetParam() == DrawAnswer::UnderTheCover;
    // Holds the answer back until the faults are cleared. In the other case nothing is held, and
    // the answer can arrive before the store has covered the screen.
    if (late) sandbox.Inject("gacha", sandbox::Fault::Hold());
    Run("tap PlayOnce");
    Run("tap btnCharge");
    Wait(1);
    ASSERT_FALSE(screen.node().IsActiveInScene()) << "the store covers the screen";
    // Releases the answer while the screen is inactive; the wait after it lets the answer arrive
    // before the player goes back.
    if (late) sandbox.ClearFaults();
    Wait(3);
    Run("back");
    UntilPrizes(screen);
    EXPECT_EQ(screen.resultList.size(), 1u);
    Run("tap btnOK");
    EXPECT_FALSE(screen.isPlaying);
}

// The parameter is a plain enum without a case name of its own, so the test names come from
// NameOf.
INSTANTIATE_TEST_SUITE_P(Answers, CoveredCapsuleScreenTest,
                         testing::Values(DrawAnswer::BeforeTheCover, DrawAnswer::UnderTheCover),
                         [](const testing::TestParamInfo<DrawAnswer>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace morvelle
