#include <gmock/gmock.h>

#include "engine/core/describe.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "frame/view_messages.h"
#include "support/engine_test.h"

namespace morvelle {
namespace {

using testing::ElementsAre;

struct Journal : std::vector<std::string> {};

/// Writes its hooks into the journal.
class ProbeView : public UIViewBase {
    COMPONENT(ProbeView, UIViewBase)

    void OnOpenViewBefore() override { Note("opening"); }
    void OnOpenViewAfter() override { Note("open"); }
    void OnOpenViewBefore(const std::any& args) override {
        if (const auto* tab = Tuple::ToTuple<int>(args)) Note(fmt::format("opening {}", tab->Item1));
    }
    void OnOpenViewAfter(const std::any&) override { Note("open with argument"); }
    void OnCloseViewBefore() override { Note("closing"); }
    void OnCloseViewAfter() override { Note("closed"); }

    static void Note(std::string hook) { Use<Journal>().push_back(std::move(hook)); }
};
DESCRIBE(ProbeView)

class ViewStack : public EngineTest {
protected:
    ViewStack() {
        Spawn(R"(<UIRoot name="canvas" enabled="false" width="1080" height="1920"><UIManager/>
                   <Rect name="root"/><Rect name="rootPopup"/><Rect name="loadingRect" active="false"/>
                 </UIRoot>)");
        stack = UIManager::Instance();
    }

    Handle<UIViewBase> Open(std::any args = {}) { return stack->OpenView("Test/UI_Probe", std::move(args)); }
    Handle<UIViewBase> OpenFully() {
        const auto view = Open();
        Wait(0.5);
        Hooks();
        return view;
    }
    static std::vector<std::string> Hooks() { return std::exchange(Use<Journal>(), {}); }
    static float X(Handle<UIViewBase> view) { return view->node().LocalPosition().x; }
    static void PressBack() { Messages().Send("UIBackMessage"); }

    Handle<UIManager> stack;
};

TEST_F(ViewStack, AViewSlidesOverTheOneBelowAndBack) {
    const auto below = OpenFully();
    const auto top = Open();
    EXPECT_EQ(X(top), 1080);
    EXPECT_THAT(Hooks(), ElementsAre("opening"));
    Wait(0.5);
    EXPECT_THAT(Hooks(), ElementsAre("open"));
    EXPECT_EQ(X(top), 0);
    EXPECT_EQ(X(below), -1080);
    EXPECT_FALSE(below->node().IsActive());
    EXPECT_EQ(stack->GetView<ProbeView>(), below.Get());
    EXPECT_EQ(stack->GetView<UIViewBase>(), nullptr);

    PressBack();
    Wait(0.2);
    EXPECT_EQ(stack->ActiveView(), top.Get());
    EXPECT_TRUE(below->node().IsActive());
    Wait(0.3);
    EXPECT_THAT(Hooks(), ElementsAre("closing", "closed"));
    EXPECT_FALSE(top);
    EXPECT_EQ(X(below), 0);

    PressBack();
    Wait(0.5);
    EXPECT_EQ(stack->ActiveView(), below.Get()) << "the only view stays";
}

TEST_F(ViewStack, RepeatsDuringASlideAreDropped) {
    OpenFully();
    const auto middle = OpenFully();
    const auto top = Open();
    PressBack();
    Wait(0.5);
    EXPECT_THAT(Hooks(), ElementsAre("opening", "open"));

    PressBack();
    Wait(0.1);
    PressBack();
    top->Close(true);
    top->Close(false);
    middle->Back(true);
    Wait(1);
    EXPECT_THAT(Hooks(), ElementsAre("closing", "closed"));
    EXPECT_EQ(stack->ViewsCount(), 2);
}

TEST_F(ViewStack, ClosingDuringTheOpenSlideBringsTheViewBelowBack) {
    const auto below = OpenFully();
    const auto top = Open();
    Wait(0.2);
    top->Close(true);
    Wait(0.5);
    EXPECT_THAT(Hooks(), ElementsAre("opening", "closing", "closed"));
    EXPECT_TRUE(below->node().IsActive());
    EXPECT_EQ(X(below), 0);
}

TEST_F(ViewStack, AnArgumentSelectsItsHooksAndAWrongOneLeavesAViewThatCanBeLeft) {
    Open(Tuple::Create(2));
    Wait(0.5);
    EXPECT_THAT(Hooks(), ElementsAre("opening 2", "open with argument"));

    const auto confused = Open(Tuple::Create("two"));
    EXPECT_EQ(log.Take("Cannot convert obj to specified tuple."), 1);
    Wait(0.5);
    PressBack();
    Wait(0.5);
    EXPECT_FALSE(confused);
}

TEST_F(ViewStack, ThePathPicksTheRootAndTheNameAndAWrongOneOpensNothing) {
    Messages().Send("UIOpenViewMessage");
    Messages().Send("UIOpenViewMessage", *stack, 7);
    EXPECT_EQ(stack->OpenView("UI/UI_Nowhere"), nullptr);
    EXPECT_EQ(stack->CreateView("Test/Piece"), nullptr);
    EXPECT_EQ(log.Take("Cannot open"), 2);
    EXPECT_EQ(stack->ActiveViewName(), "");

    EXPECT_EQ(Open()->node().Parent(), stack->root.Get());
    Messages().Send("UIOpenViewMessage", *stack, OpenViewMessage{"Test/UI_Popup_Probe"});
    EXPECT_EQ(stack->ActiveView()->node().Parent(), stack->rootPopup.Get());
    EXPECT_EQ(stack->ActiveViewName(), "UI_Popup_Probe");
    EXPECT_EQ(stack->PreviousViewName(), "UI_Probe");
}

TEST_F(ViewStack, ACreatedViewIsOpenAtOnceAndStackedOnlyWhenInserted) {
    const auto top = OpenFully();
    const Handle<UIViewBase> created = stack->CreateView("Test/UI_Probe", {10, 20}, {-30, -40});
    EXPECT_THAT(Hooks(), ElementsAre("opening", "open"));
    EXPECT_EQ(created->rectTransform().Size(), Vec2(1040, 1860));
    created->Close(false);
    EXPECT_EQ(log.Take("UI_Probeis not exist!"), 1);

    stack->InsertView(0, created);
    stack->AddView(created);
    EXPECT_EQ(stack->ViewsCount(), 2);
    EXPECT_THROW(stack->RemoveAt(2), std::out_of_range);
    top->Close(false);
    EXPECT_EQ(stack->ActiveView(), created.Get());
}

TEST_F(ViewStack, TheBusyOverlayGoesWithTheViewThatHoldsIt) {
    const auto root = UIRoot::Instance();
    const auto bystander = OpenFully();
    const auto holder = OpenFully();
    holder->SetBusy(true);
    bystander->Close(false);
    Step();
    EXPECT_TRUE(root->isBusy());
    EXPECT_EQ(root->node().Children().back(), root->loadingRect.Get());

    holder->Close(false);
    Step();
    EXPECT_FALSE(root->isBusy());
    EXPECT_FALSE(root->loadingRect->IsActive());
}

}  // namespace
}  // namespace morvelle
