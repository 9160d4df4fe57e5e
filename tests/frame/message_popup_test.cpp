/*
 * Opens views from their templates on a small hand-made canvas, presses their buttons and checks
 * the stack, the popup's texts and the analytics records. The fixture first empties the stack of
 * what the root opened by itself, so view counts start from zero. Time moves only through Step and
 * Wait, which lets the opening animation be sampled frame by frame.
 */
#include <gmock/gmock.h>

#include "engine/platform/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/ui_manager.h"
#include "frame/views/ui_popup_message.h"
#include "support/engine_test.h"

namespace morvelle {
namespace {

using testing::HasSubstr;

/// The app's own view templates on a bare canvas.
class AppViews : public EngineTest {
protected:
    AppViews() {
        Spawn(R"(<UIRoot name="canvas" width="1080" height="1920"><UIManager/>
                   <Rect name="root"/><Rect name="rootPopup"/><Rect name="loadingRect" active="false"/>
                 </UIRoot>)");
        stack = UIManager::Instance();
        // The root opens the update check on its first frame; these views are tried on a bare stack.
        Step();
        // The nodes are destroyed while the stack still lists them; after ClearViews there would
        // be nothing left to walk.
        for (UIViewBase* view : stack->StackedViews()) view->node().DestroyNow();
        stack->ClearViews();
    }

    Node& Find(std::string_view name) { return *Scene().FindNearest(name); }
    /// Presses a button of the view on top.
    void Press(std::string_view button) {
        // Raises the click event directly, without a touch, then runs one frame for the view to
        // act on it.
        Handle(stack->ActiveView()->node().FindNearest(button)->Get<Button>())->onClick.Raise();
        Step();
    }

    Handle<UIManager> stack;
};

TEST_F(AppViews, TheMessagePopupSpringsInAndGoesBack) {
    stack->OpenView("UI/UI_Home_Stand_In_Missing");
    EXPECT_EQ(log.Take("Cannot open"), 1);

    stack->OpenView("UI/UI_Contact");
    Wait(0.5);
    const Handle<UI_Popup_Message> popup =
        stack->OpenView<UI_Popup_Message>("UI/UI_Popup_Message", Tuple::Create("", "抓到啦！"));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->node().Parent(), stack->rootPopup.Get());
    EXPECT_EQ(popup->txtTitle->text, "");
    EXPECT_EQ(popup->txtMsg->text, "抓到啦！");

    Node& panel = Find("panel");
    EXPECT_EQ(panel.localScale.x, 0.2f);
    float largest = 0;
    // Takes the scale before each step, so the starting 0.2 is sampled too. The peak must pass
    // 1.01 before the panel settles on exactly 1.
    for (int frame = 0; frame < 30; ++frame, Step()) largest = std::max(largest, panel.localScale.x);
    EXPECT_GT(largest, 1.01f) << "it overshoots";
    EXPECT_EQ(panel.localScale.x, 1);

    Press("ok");
    // The one view left is the contact page, so the missing view opened at the start left no entry
    // behind.
    EXPECT_EQ(stack->ViewsCount(), 1) << "确定 goes back like the back key";
    EXPECT_FALSE(popup);
}

TEST_F(AppViews, AnUnreadableArgumentLeavesAnEmptyPopupThatCanBeLeft) {
    stack->OpenView("UI/UI_Contact");
    // A plain 7 is no tuple: the popup still opens, with an empty message, and its button still
    // closes it.
    const Handle<UI_Popup_Message> popup = stack->OpenView<UI_Popup_Message>("UI/UI_Popup_Message", 7);
    EXPECT_EQ(log.Take("Cannot convert obj to specified tuple."), 1);
    EXPECT_EQ(popup->txtMsg->text, "");
    Wait(0.5);
    Press("ok");
    EXPECT_FALSE(popup);
}

TEST_F(AppViews, FeedbackLeadsToContactAndEachPageIsReported) {
    stack->OpenView("UI/UI_Feedback");
    Wait(0.5);
    Press("contact");
    EXPECT_EQ(stack->ActiveViewName(), "UI_Contact");
    Wait(0.5);
    Press("back");
    Wait(0.5);
    EXPECT_EQ(stack->ActiveViewName(), "UI_Feedback");

    // A missing file reads as empty text, so the checks below fail on it instead of the read.
    const std::string records = ReadFile(Use<Analytics>().Path()).value_or("");
    for (const char* line :
         {R"("kind":"pageBegin","page":"反馈页面")", R"("kind":"pageBegin","page":"联系我们页面")",
          R"("kind":"pageEnd","page":"联系我们页面")"})
        EXPECT_THAT(records, HasSubstr(line));
}

}  // namespace
}  // namespace morvelle
