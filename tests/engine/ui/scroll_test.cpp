/*
 * Plays fingers, wheel and passing time against scroll views and checks where their content comes
 * to rest. Coast is tried alone as a step function; the fixtures look up their views by name and
 * read positions back from the transforms. A list test calls Fill first, since that installs the
 * row provider and starts the counters the later checks read. Waits let throws and springs run
 * out, which is why many resting places can be compared exactly.
 */
#include "engine/ui/controls/toggle.h"
#include "engine/ui/scroll/list_view.h"
#include "engine/ui/scroll/scroll_snap.h"
#include "support/gallery_test.h"

namespace engine {
namespace {

constexpr float kSlop = 40;  // What a finger may move before its drag is recognised.

class ScrollTest : public GalleryTest {
protected:
    static float Offset(const ScrollRect& view) { return view.content->anchoredPosition.y; }

    ScrollRect& outer = The<ScrollRect>("outer");
    ScrollRect& inner = The<ScrollRect>("inner");
};

TEST(ScrollPhysics, AThrowRunsTheSameCourseAtAnyFrameRate) {
    // Cuts the same span into equal steps: 0.3 s is covered by 9 steps or by 36, from position 0
    // at speed 3000.
    const auto after = [](float seconds, int frames) {
        ScrollMotion motion{0, 3000};
        for (int i = 0; i < frames; ++i)
            motion = Coast(motion, {0, 500}, seconds / static_cast<float>(frames));
        return motion.position;
    };
    // At 0.3 s the motion is still past the end at 500, so the two frame rates are compared in
    // mid-stretch, where a step-dependent spring would show. By 2 s it must stand on 500 exactly.
    EXPECT_GT(after(0.3f, 9), 520);
    EXPECT_NEAR(after(0.3f, 9), after(0.3f, 36), 0.5f);
    EXPECT_EQ(after(2, 60), 500);
}

TEST_F(ScrollTest, FollowsTheFingerAndCoastsOnlyAfterAThrow) {
    outer.SetVerticalNormalizedPosition(0.8f);
    const float start = Offset(outer);
    Drag("outer", {0, 200});
    Wait(1);
    EXPECT_NEAR(Offset(outer), start + 200, kSlop);

    Throw("outer", {0, 200});
    Wait(4);
    EXPECT_GT(Offset(outer), start + 1000);
    EXPECT_EQ(outer.velocity, Vec2(0));
}

TEST_F(ScrollTest, ATouchStopsAThrowWithoutClicking) {
    int clicks = 0;
    The<Button>("tall").onClick.Listen({&outer, [&] { ++clicks; }});
    outer.SetVerticalNormalizedPosition(0.7f);
    Throw("outer", {0, 200});
    // The first tap is used up by stopping the moving content. The second finds it at rest and
    // reaches the button, so the count goes from 0 to 1.
    Tap("outer");
    EXPECT_EQ(outer.velocity, Vec2(0));
    EXPECT_EQ(clicks, 0);
    Tap("outer");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, StretchesAtTheEndAndSpringsBack) {
    Vec2 reported{-1};
    outer.onValueChanged.Listen({&outer, [&](Vec2 value) { reported = value; }});
    outer.SetVerticalNormalizedPosition(0);
    const float end = Offset(outer);
    Touch("outer");
    Move({0, 400});
    // Past the end the content resists: 400 of finger travel moves it only about 160.
    EXPECT_NEAR(Offset(outer), end + 160, 20);
    EXPECT_LT(reported.y, 0);
    Lift();
    Wait(1.5);
    EXPECT_EQ(Offset(outer), end);
    EXPECT_EQ(reported.y, 0);
}

TEST_F(ScrollTest, AnInnerViewAtItsEndPassesDragAndWheelOutward) {
    Drag("inner", {0, 300});
    Wait(1);
    // The inner view ends at 200, and the 100 left over does not go to the outer one in mid-drag.
    // A drag that starts with the inner view already at its end does, as below.
    EXPECT_EQ(Offset(inner), 200);
    EXPECT_EQ(Offset(outer), 0);

    Send(Input::Wheel{Rect("inner").WorldBox().Center(), {0, -0.5f}});
    Wait(1);
    EXPECT_NEAR(Offset(outer), 90, 1);
    Drag("inner", {0, 100});
    // The wheel's 90 and the drag's 100 add up to 190, less what recognising the drag may cost.
    EXPECT_NEAR(Offset(outer), 190, kSlop);
    EXPECT_EQ(Offset(inner), 200);
}

TEST_F(ScrollTest, RevealBringsAControlWithinReach) {
    outer.Reveal(Rect("last"));
    Tap("last");
    EXPECT_TRUE(The<Toggle>("last").IsOn());
}

TEST_F(ScrollTest, PagesSnapByDistanceOrByFlick) {
    auto& pages = The<ScrollSnap>("pages");
    std::vector<int> changes;
    pages.onPageChanged.Listen({&pages, [&](int page) { changes.push_back(page); }});
    const auto restingOffset = [&] {
        Wait(1.5);
        return pages.content->OffsetMin().x;
    };
    // Pages lie 240 apart. A slow drag of 80 falls short of half a page and returns to 0, while
    // the same 80 as a flick goes on to -240.
    Drag("pages", {-80, 0});
    EXPECT_EQ(restingOffset(), 0);
    Throw("pages", {-80, 0});
    EXPECT_TRUE(pages.IsMovingToPage());
    EXPECT_EQ(restingOffset(), -240);
    Drag("pages", {-600, 0});
    EXPECT_EQ(restingOffset(), -480);
    // The drag that fell back reports no page, and the long one reports just the page it rests on.
    EXPECT_EQ(changes, (std::vector{1, 2}));
}

class ListTest : public GalleryTest {
protected:
    void Fill(int count) {
        const auto provide = [this](ListView& view, int index) {
            ++requests;
            // Index 0 is tested first because it is also a multiple of five and would otherwise
            // become a Tall row.
            ListItem& item = view.NewItem(index == 0 ? "Tip" : index % 5 == 0 ? "Tall" : "Short");
            made += item.IsFresh();
            return &item;
        };
        list.Init(count, {&list, provide}, {600, 900});
    }
    /// How far a row's top edge lies below the viewport's.
    float Top(int index) {
        // World y grows upward, so a positive result means below the viewport's top. The row must
        // be on show, as GetShownItem yields null for one that is not.
        return list.rect().WorldBox().max.y - Handle(list.GetShownItem(index))->rect().WorldBox().max.y;
    }

    ListView& list = The<ListView>("list");
    int requests = 0, made = 0;
};

TEST_F(ListTest, HoldsAFewRowsHoweverLongItIsAndFindsBothEnds) {
    Fill(50'000);
    EXPECT_LT(requests, 15);
    for (int i = 0; i < 3; ++i) {
        Throw("list", {0, 600});
        Wait(1);
    }
    EXPECT_FALSE(list.GetShownItem(1));
    EXPECT_GT(requests, 60);

    list.SetVerticalNormalizedPosition(0);
    Wait(1);
    EXPECT_NEAR(Top(49'999), 600, 1);
    EXPECT_EQ(list.VerticalNormalizedPosition(), 0);

    // From a place that was only estimated, back to the very top.
    list.SetVerticalNormalizedPosition(0.9995f);
    Throw("list", {0, -1000});
    Wait(3);
    EXPECT_NEAR(Top(1), 0, 0.01f);
    // Rows 1 to 4 are Short and row 5 is Tall, together 620. Reaching this within 0.01 shows that
    // real heights have replaced the estimates.
    EXPECT_NEAR(Top(6), 620, 0.01f);
    EXPECT_LT(made, 30);
    // Rows out of use stay children of the content for reuse, beside three children that the
    // provider did not make.
    EXPECT_EQ(list.content->ChildCount(), made + 3);
}

TEST_F(ListTest, GrowsAndShrinksWithoutLosingItsPlace) {
    Fill(20);
    list.SetVerticalNormalizedPosition(0);
    const ListItem* last = list.GetShownItem(19);
    list.SetItemCount(40, false);
    list.RefreshAllShownItems();
    Wait(1);
    // The same object still shows row 19, so the refresh reused it in place.
    EXPECT_EQ(list.GetShownItem(19), last);
    EXPECT_NEAR(Top(19), 600, 0.01f);
    EXPECT_GT(list.VerticalNormalizedPosition(), 0.3f);

    list.SetItemCount(3, false);
    Wait(2);
    EXPECT_NEAR(Top(1), 0, 0.01f);
    EXPECT_EQ(list.ShownItemCount(), 3);
    list.SetItemCount(0);
    EXPECT_TRUE(list.content->GetAllInChildren<ListItem>().empty());
}

TEST_F(ListTest, ARefreshTipOpensAndClosesWithoutAJump) {
    Fill(30);
    RectTransform& tip = list.GetShownItem(0)->rect();
    Touch("list");
    Move({0, -400});
    const float pulled = Top(1);
    // The pull must have opened a gap above row 1 larger than the 100 that the tip is about to
    // take, or opening it would have to push the row down.
    ASSERT_GT(pulled, 100);
    tip.SetHeight(100);
    tip.anchoredPosition.y = 100;
    list.OnItemSizeChanged(0);
    EXPECT_NEAR(Top(1), pulled, 0.01f);
    Lift();
    Wait(1.5);
    EXPECT_NEAR(Top(1), 100, 0.01f);

    tip.SetHeight(0);
    tip.anchoredPosition.y = -100;
    list.OnItemSizeChanged(0);
    // Closing the tip leaves row 1 where it is at first; the spring then carries it from 100 to 0.
    EXPECT_NEAR(Top(1), 100, 0.01f);
    Wait(1.5);
    EXPECT_NEAR(Top(1), 0, 0.01f);
}

}  // namespace
}  // namespace engine
