/*
 * Pins down the order in which the engine runs things and what ends them: hooks, routines, delayed
 * calls, tweens and messages. The components and a system write a word to one shared trace as each
 * hook or call runs, the tests move time on by frames of chosen length, and then compare the trace
 * as a whole, so a surplus call fails as surely as a missing one. Taking the trace empties it,
 * which is why each check covers just what happened since the last.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "engine/assets/instantiate.h"
#include "engine/core/describe.h"
#include "engine/core/message_bus.h"
#include "engine/core/tween.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Shared by all the tests here, so the fixture clears it before each one.
std::vector<std::string> trace;

std::vector<std::string> TakeTrace() {
    return std::exchange(trace, {});
}

// Has no hooks that write to the trace, which suits tests that look at calls and routines alone.
class Quiet : public Component {
    COMPONENT(Quiet, Component)
public:
    void Ring() { trace.push_back("ring"); }

    // Has no end of its own: it runs until its component is hidden or destroyed.
    Routine Tick() {
        for (;;) {
            co_await Seconds(0.5);
            trace.push_back("tick");
        }
    }

    // Reads the flag through the pointer on later frames, so the flag must outlive the routine.
    Routine Stumble(const bool* ready) {
        co_await Until([&] { return *ready; });
        throw std::runtime_error("stumbled");
    }
};
DESCRIBE(Quiet, ACTIONS(Ring))

class Tracer : public Quiet {
    COMPONENT(Tracer, Quiet)
public:
    // Waits for the next frame and then for the end of that same frame, which places one word
    // among the updates and one after drawing.
    Routine Steps() {
        co_await NextFrame();
        trace.push_back("routine");
        co_await EndOfFrame();
        trace.push_back("end of frame");
    }

protected:
    void OnCreate() override { trace.push_back("create"); }
    void OnEnable() override { trace.push_back("enable"); }
    void OnStart() override { trace.push_back("start"); }
    void OnFixedUpdate() override { trace.push_back("fixed"); }
    void OnUpdate() override { trace.push_back("update"); }
    void OnDisable() override { trace.push_back("disable"); }
    void OnDestroy() override { trace.push_back("destroy"); }
};
DESCRIBE(Tracer)

/// Has no hooks of its own, and runs those that it inherits.
class Heir : public Tracer {
    COMPONENT(Heir, Tracer)
};
DESCRIBE(Heir)

struct TracingSystem : System {
    void OnBeginFrame() override { trace.push_back("input"); }
    void OnFixedStep() override { trace.push_back("physics"); }
    void OnLayout() override { trace.push_back("layout"); }
    void OnDraw() override { trace.push_back("draw"); }
};

struct Lifecycle : EngineTest {
    Lifecycle() { trace.clear(); }
};

TEST_F(Lifecycle, AFrameRunsItsPhasesInOrder) {
    Use<TracingSystem>();
    auto& tracer = Scene().AddChild("a").Add<Tracer>();
    tracer.StartRoutine(tracer.Steps());
    // Even with no delay the call waits for the frame and comes after the update.
    tracer.Invoke("Ring", 0);
    Tween(tracer, 0, {.apply = [](float) { trace.push_back("tween"); }});
    // Only marks the node: it lives through the whole coming frame, and its disable and destroy
    // are the last words of it.
    tracer.node().Destroy();
    EXPECT_THAT(TakeTrace(), ElementsAre("create", "enable"));

    // Long enough for two fixed steps but not for three; each runs the component's hook before the
    // system's.
    engine->Step(0.045);
    EXPECT_THAT(TakeTrace(),
                ElementsAre("input", "start", "fixed", "physics", "fixed", "physics", "update", "ring",
                            "routine", "tween", "layout", "draw", "end of frame", "disable", "destroy"));
}

TEST_F(Lifecycle, AComponentSwitchedOffBeforeItsFirstFrameStartsOnceWhenSwitchedOnAgain) {
    auto& heir = Scene().AddChild("a").Add<Heir>();
    // Creation and enabling happened as the component was added, but the start waits for a frame
    // in which it is enabled.
    heir.SetEnabled(false);
    engine->Step(0.01);
    heir.SetEnabled(true);
    heir.SetEnabled(false);
    heir.SetEnabled(true);
    // The component has been enabled three times by now, yet the start runs once.
    engine->Step(0.02);
    EXPECT_THAT(TakeTrace(), ElementsAre("create", "enable", "disable", "enable", "disable", "enable",
                                         "start", "fixed", "update"));
}

TEST_F(Lifecycle, AHiddenNodeAndItsCopiesRunNothingUntilShown) {
    Node& row = Scene().AddChild("row");
    // Hidden before the component is added, so not even its creation is run.
    row.SetActive(false);
    row.AddChild("cell").Add<Tracer>();
    Node& copy = Instantiate(row, Scene());
    Step(2);
    // A component that was not created for lack of showing is not told of its destruction either.
    row.DestroyNow();
    EXPECT_THAT(TakeTrace(), IsEmpty());

    // The first showing creates the component; the second only enables it.
    copy.SetActive(true);
    copy.SetActive(false);
    copy.SetActive(true);
    EXPECT_THAT(TakeTrace(), ElementsAre("create", "enable", "disable", "enable"));
}

TEST_F(Lifecycle, HidingEndsRoutinesForGoodButNotDelayedCalls) {
    auto& quiet = Scene().AddChild("a").Add<Quiet>();
    quiet.StartRoutine(quiet.Tick());
    // Rings at 0.75 s and 1.75 s. The node is hidden from 0.5 s to 1 s, so the first ring falls in
    // the hidden time and still sounds, while the ticking does not come back with the node.
    quiet.InvokeRepeating("Ring", 0.75f, 1);
    Wait(0.5);
    EXPECT_THAT(TakeTrace(), ElementsAre("tick"));

    quiet.SetActive(false);
    Wait(0.5);
    quiet.SetActive(true);
    Wait(1);
    EXPECT_THAT(TakeTrace(), ElementsAre("ring", "ring"));

    quiet.CancelInvoke("Ring");
    Wait(2);
    EXPECT_THAT(TakeTrace(), IsEmpty());
}

TEST_F(Lifecycle, ARoutineStartedOnAHiddenNodeNeverRunsAndFailsTheTest) {
    auto& quiet = Scene().AddChild("covered").Add<Quiet>();
    quiet.SetActive(false);
    testing::TestPartResultArray failures;
    {
        // Catches the failure that the refused routine raises, so that it can be checked instead
        // of failing this test. The capture, declared last, ends first, while the reporter is
        // still in place.
        const testing::ScopedFakeTestPartResultReporter reporter(&failures);
        const LogCapture capture;
        quiet.StartRoutine(quiet.Tick());
        // Showing the node afterwards must not start the routine belatedly.
        quiet.SetActive(true);
        Wait(1);
    }
    EXPECT_THAT(TakeTrace(), IsEmpty());
    ASSERT_EQ(failures.size(), 1);
    EXPECT_THAT(failures.GetTestPartResult(0).message(),
                HasSubstr("a routine of Quiet on covered is not started"));
}

TEST_F(Lifecycle, EverythingBoundToAnOwnerIsDroppedWithIt) {
    const Handle<Quiet> quiet = &Scene().AddChild("a").Add<Quiet>();
    // Ring takes no argument; the number passed to the callback is simply dropped.
    const Callback<int> lateAnswer{quiet.Get(), &Quiet::Ring};
    Messages().Listen("news", {quiet.Get(), &Quiet::Ring});
    quiet->StartRoutine(quiet->Tick());
    quiet->Invoke("Ring", 0.1f);
    // The callback itself has no owner, so its silence shows that the tween went with its node.
    TweenLocalX(quiet->node(), 1, 0.1f).OnComplete(Callback<>::Unowned([] { trace.push_back("done"); }));

    quiet->node().DestroyNow();
    Wait(1);
    // A newcomer may take the place of the destroyed node and component; if an old callback went
    // by place alone, it would ring this one.
    Scene().AddChild("reuses the slots").Add<Quiet>();
    lateAnswer(7);
    Messages().Send("news");

    EXPECT_THAT(TakeTrace(), IsEmpty());
    // The handle knows that its target is gone: it tests as false, and going through it raises an
    // error instead of touching freed memory.
    EXPECT_FALSE(quiet);
    EXPECT_THROW(quiet->Ring(), std::logic_error);
}

TEST_F(Lifecycle, AnErrorEndsOnlyTheCallThatRaisedIt) {
    auto& quiet = Scene().AddChild("a").Add<Quiet>();
    bool ready = false;
    quiet.StartRoutine(quiet.Stumble(&ready));
    quiet.StartRoutine(quiet.Tick());
    // Registered before the listener that rings, so the ring in the trace proves that the message
    // went on past the error.
    Messages().Listen("news", {&quiet, [] { throw std::runtime_error("stumbled"); }});
    Messages().Listen("news", {&quiet, &Quiet::Ring});

    ready = true;
    Messages().Send("news");
    Wait(0.5);
    EXPECT_THAT(TakeTrace(), ElementsAre("ring", "tick"));
    // One from the listener and one from the routine, both logged rather than thrown out of the
    // frame.
    EXPECT_EQ(log.Take("stumbled"), 2);
}

TEST_F(Lifecycle, TweensEaseReverseAndStop) {
    Node& node = Scene().AddChild("a");
    Tween slide = TweenLocalX(node, 100, 1).OnComplete({&node, [] { trace.push_back("slid"); }});
    // From turns the tween round: the scale jumps to 0.2 at once and runs back to the 1 it had.
    TweenScale(node, Vec3(0.2f), 0.5f).From().SetEase(Ease::OutBack);
    EXPECT_FLOAT_EQ(node.localScale.x, 0.2f);

    Wait(0.3);
    EXPECT_GT(node.localScale.x, 1) << "overshoots";
    Wait(0.2);
    // Stopped halfway: easing out by 1 - (1 - 0.5)² gives 0.75, so x rests at 75 of 100, and the
    // completion callback is not called.
    slide.Kill();
    Wait(1);
    EXPECT_NEAR(node.LocalPosition().x, 75, 0.01);
    EXPECT_EQ(node.localScale.x, 1);
    EXPECT_THAT(TakeTrace(), IsEmpty());
}

TEST_F(Lifecycle, ASequenceStartsEachTweenWhereTheLastEndedAndLoops) {
    Node& node = Scene().AddChild("a");
    // The second tween names only its target, 4, and has to begin at the 10 where the first one
    // ends. Each loop takes two seconds.
    Sequence(node)
        .Append(TweenLocalX(node, 10, 1).SetEase(Ease::Linear))
        .AppendCallback({&node, [] { trace.push_back("turn"); }})
        .Append(TweenLocalX(node, 4, 1).SetEase(Ease::Linear))
        .SetLoops(2)
        .OnComplete({&node, [] { trace.push_back("done"); }});

    // Read in the middle of each tween: 0 to 10 gives 5 and 10 to 4 gives 7, then the same again,
    // because the second loop starts over from 0.
    for (const float expected : {5, 7, 5, 7}) {
        Wait(0.5);
        EXPECT_NEAR(node.LocalPosition().x, expected, 0.01);
        Wait(0.5);
    }
    // A little extra time, so that rounding in the waits cannot leave the end just out of reach.
    // Done comes once, after both loops.
    Wait(0.1);
    EXPECT_THAT(TakeTrace(), ElementsAre("turn", "turn", "done"));
}

TEST_F(Lifecycle, YawRunsClockwiseAndReparentingCanKeepThePose) {
    Node& arm = Scene().AddChild("arm");
    arm.localRotation = FromEuler({0, 90, 0});
    Node& hand = arm.AddChild("hand");
    hand.SetLocalPosition({0, 0, 2});
    hand.localRotation = FromEuler({20, 180, 0});
    hand.SetParent(Scene(), /*keepWorldPose=*/true);

    // A quarter turn clockwise, seen from above, carries the point 2 ahead on z to 2 on x.
    EXPECT_LT(glm::distance(hand.LocalPosition(), Vec3(2, 0, 0)), 1e-4);
    EXPECT_NEAR(ToEuler(hand.localRotation).x, 20, 1e-3);
    // The arm's 90 and the hand's 180 add up to 270, and the pitch of 20 is unchanged.
    EXPECT_NEAR(ToEuler(hand.localRotation).y, 270, 1e-3);
}

}  // namespace
}  // namespace engine
