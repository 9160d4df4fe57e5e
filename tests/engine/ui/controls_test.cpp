/*
 * Drives the gallery's controls with made-up taps, touches, keys and typed text, then reads the
 * state they leave: boxes, toggle values, field text, held buttons and animated positions.
 * Controls are looked up by name, and each test works through one sequence in which later checks
 * build on what earlier input left behind, so the order of the lines matters.
 */
#include "engine/ui/controls/animator.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/controls/virtual_buttons.h"
#include "support/gallery_test.h"

namespace engine {
namespace {

using ControlsTest = GalleryTest;

TEST_F(ControlsTest, LayoutGroupsPlaceAndFitTheirChildren) {
    const auto box = [&](std::string_view name) { return Rect(name).WorldBox(); };
    EXPECT_FLOAT_EQ(box("sound").max.x, 1040) << "the flexible gap takes the rest of the row";
    EXPECT_FLOAT_EQ(box("go").min.x, 550);
    // The step of 148 is a cell of 128 and a gap of 20; mail lies one row down, and y grows
    // upwards.
    EXPECT_EQ(box("diamond").min - box("coin").min, Vec2(148, 0)) << "a hidden child takes no cell";
    EXPECT_EQ(box("mail").min - box("coin").min, Vec2(0, -148));

    const float prose = The<Text>("prose").PreferredHeight();
    EXPECT_GT(prose, 72);
    EXPECT_FLOAT_EQ(Rect("prose").Width(), 440);
    EXPECT_NEAR(box("prose").min.y - box("inner").max.y, 20, 0.01f);
    // The 276 matches two grid rows: 128 + 20 + 128. Hiding mail below leaves one row of 128.
    EXPECT_FLOAT_EQ(Rect("prose").Parent()->AsRect()->Height(), prose + 240 + 276 + 3000 + 110 + 6 * 20);

    Rect("mail").SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(Rect("grid").Height(), 128);
}

TEST_F(ControlsTest, OneToggleOfAGroupStaysOn) {
    auto &male = The<Toggle>("male"), &female = The<Toggle>("female");
    std::string heard;
    male.onValueChanged.Listen({&male, [&](bool on) { heard += on ? "M" : "m"; }});
    female.onValueChanged.Listen({&female, [&](bool on) { heard += on ? "F" : "f"; }});
    Tap("female");
    // A second tap on the toggle that is on changes nothing. The first gave "mF": the old one goes
    // off before the new one comes on.
    Tap("female");
    EXPECT_EQ(heard, "mF");
    EXPECT_FALSE(male.checkmark->IsActive());
    // The group holds back taps but not code: SetOn(false) turns off the last one that was on. The
    // tap on male then adds no "M", as it is not interactable.
    female.SetOn(false);
    male.interactable = false;
    Tap("male");
    EXPECT_EQ(heard, "mFf");

    Tap("music");
    EXPECT_FALSE(The<Toggle>("music").IsOn());
}

TEST_F(ControlsTest, AnInputFieldEditsAtItsCaret) {
    auto& field = The<InputField>("nickname");
    int ends = 0;
    field.onEndEdit.Listen({&field, [&] { ++ends; }});
    // Typed before the field has focus, so it must not arrive.
    Type("lost");
    Tap("nickname");
    Type("小熊猫");
    Hit(Key::Left);
    // The caret stands before the last character, so this removes the middle one whole and leaves
    // "小猫".
    Hit(Key::Backspace);
    Send(Input::Composing{"hua"});
    // While a composition is open, Backspace leaves the field's own text alone. The composition
    // shows at the caret but is not part of GetText().
    Hit(Key::Backspace);
    EXPECT_EQ(field.textComponent->text, "小hua猫");
    EXPECT_EQ(field.GetText(), "小猫");
    Type("花");
    Hit(Key::End);
    // The line break, two characters here, becomes a single space. Enter then ends the editing, so
    // the next typing is lost.
    Type("a\r\nb");
    Hit(Key::Enter);
    Type("lost");
    EXPECT_EQ(field.GetText(), "小花猫a b");
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(field.placeholder->node().IsActive());
}

TEST_F(ControlsTest, APastedNumberIsFilteredAndCut) {
    Tap("phone");
    // The full-width digit becomes a plain one and everything but digits is dropped. That leaves
    // thirteen digits, of which the first eleven are kept.
    Type("１38-0013 8000 转 12");
    EXPECT_EQ(The<InputField>("phone").GetText(), "13800138000");
    Rect("phone").SetActive(false);
    EXPECT_FALSE(Use<Input>().Focus());
}

TEST_F(ControlsTest, ALongTextSlidesToKeepItsCaretInSight) {
    for (const auto* name : {"nickname", "remarks"}) {
        auto& field = The<InputField>(name);
        Tap(name);
        for (int i = 0; i < 20; ++i) Type("请在周末送到");
        for (const Key key : {Key::End, Key::Home, Key::Down}) {
            Hit(key);
            EXPECT_TRUE(Rect(name).WorldBox().Contains(field.CaretBox().Center())) << name;
        }
    }
    // Remarks was tapped last and has the focus, so Enter goes there and adds a line break instead
    // of ending the edit.
    Hit(Key::Enter);
    EXPECT_FALSE(The<InputField>("nickname").IsFocused());
    EXPECT_NE(The<InputField>("remarks").GetText().find('\n'), std::string::npos);
}

TEST_F(ControlsTest, VirtualButtonsHearFingersAndKeys) {
    auto& pad = Use<VirtualInput>();
    // Post only queues the press, so it is handled together with the release that Send delivers.
    Use<Input>().Post(Input::PointerDown{Rect("go").WorldBox().Center()});
    Send(Input::PointerUp{Rect("go").WorldBox().Center()});
    EXPECT_TRUE(pad.IsHeld("Go")) << "a press shorter than a frame";
    Step();
    EXPECT_FALSE(pad.IsHeld("Go"));

    Touch("left");
    Move({0, 60});
    EXPECT_TRUE(pad.IsHeld("Left"));
    // The finger is still down; hiding the pad alone lets go of the button.
    Rect("pad").SetActive(false);
    EXPECT_FALSE(pad.IsHeld("Left"));
    Lift();

    Send(Input::KeyDown{Key::Up});
    EXPECT_TRUE(pad.IsHeld("Up"));
    // The key is still down, yet the button stays released over the next step. It takes a key up
    // and a new press to hold it again.
    pad.Release("Up");
    Step();
    EXPECT_FALSE(pad.IsHeld("Up"));
    Send(Input::KeyUp{Key::Up});
    Hit(Key::Up);
    EXPECT_TRUE(pad.IsHeld("Up"));

    Tap("nickname");
    // With a text field in focus, Space does not press Go.
    Hit(Key::Space);
    EXPECT_FALSE(pad.IsHeld("Go"));
}

TEST_F(ControlsTest, AnAnimationPlaysWhileItsParameterIsSetAndLeavesNoTrace) {
    auto& animator = The<Animator>("machine");
    const RectTransform& globe = Rect("globe");
    animator.SetBool("gachaing", true);
    Wait(0.6);
    EXPECT_NEAR(globe.anchoredPosition.y, 30, 1);
    animator.SetBool("gachaing", false);
    Wait(0.5);
    // Much tighter than the bound of 1 used during play, as the globe has to return to its resting
    // place.
    EXPECT_NEAR(globe.anchoredPosition.y, 0, 0.001f);
    EXPECT_NEAR(globe.localRotation.z, 0, 0.001f);
}

}  // namespace
}  // namespace engine
