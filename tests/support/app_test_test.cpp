#include <gtest/gtest-spi.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/platform/http.h"
#include "server/doll_service_manager.h"
#include "support/app_test.h"

// The app's tests wait for the sandbox's answers in app time, and a failed step ends its test at its own
// line.
namespace morvelle {
namespace {

class AppTestSupport : public AppTest {
protected:
    AppTestSupport() { SignIn(); }

    /// Asks for the lobby's list of machines and tells when the answer has come.
    std::shared_ptr<bool> AskForTheMachines() {
        const auto answered = std::make_shared<bool>(false);
        DollServiceManager::Instance()->DollList(
            0, 10, 0,
            Callback<const std::vector<DollItem>&>::Unowned([answered](const auto&) { *answered = true; }));
        return answered;
    }
};

TEST_F(AppTestSupport, AHeldAnswerLetGoComesInTheNextFrame) {
    sandbox.Inject("dolllist", sandbox::Fault::Hold());
    const auto answered = AskForTheMachines();
    for (int frame = 0; frame < 120 && sandbox.Held() == 0; ++frame) Wait(1 / 60.0);
    ASSERT_EQ(sandbox.Held(), 1);

    sandbox.ClearFaults();
    Wait(1 / 60.0);
    EXPECT_TRUE(*answered);
}

TEST_F(AppTestSupport, AnswersThatAreNotHeldComeInTheAppTimeWaitedForThemWhileAnotherIsHeld) {
    sandbox.Inject("chargepoint", sandbox::Fault::Hold());
    DollServiceManager::Instance()->ChargePoint({});
    // Slower than frames that wait for nothing, faster than frames that last as long as in a window.
    sandbox.Inject("dolllist", sandbox::Fault::Delay(200));
    const auto answered = AskForTheMachines();
    Wait(0.5);
    EXPECT_TRUE(*answered);
    sandbox.ClearFaults();
}

TEST_F(AppTestSupport, FramesRunAheadOfRealTimeWhileOnlyAnswersHeldUntilClearedAreAwaited) {
    sandbox.Inject("dolllist", sandbox::Fault::Hold());
    AskForTheMachines();
    // What sign-in asked for beside may still be on its way on a busy machine.
    const auto& http = engine::Use<engine::Http>();
    for (int frame = 0; frame < 600 && (sandbox.Held() == 0 || http.InFlight().size() > 1); ++frame)
        Wait(1 / 60.0);
    ASSERT_EQ(sandbox.Held(), 1);
    ASSERT_EQ(http.InFlight().size(), 1u);
    // A test that waits out the screen that this answer would bring waits no longer in real time.
    EXPECT_FALSE(KeepsRealTime());

    sandbox.Inject("chargepoint", sandbox::Fault::Delay(60 * 1000));
    DollServiceManager::Instance()->ChargePoint({});
    for (int frame = 0; frame < 120 && sandbox.Held() < 2; ++frame) Wait(1 / 60.0);
    ASSERT_EQ(sandbox.Held(), 2);
    EXPECT_TRUE(KeepsRealTime());
    sandbox.ClearFaults();
}

TEST_F(AppTestSupport, FramesKeepRealTimeForAnAnswerOnItsWayBesideAHeldRequestThatTheAppGaveUp) {
    auto& http = engine::Use<engine::Http>();
    sandbox.Inject("upload/given_up.png", sandbox::Fault::Hold());
    const engine::HttpHandle givenUp = http.Send({.url = sandbox.Url() + "/upload/given_up.png"}, {});
    for (int frame = 0; frame < 120 && sandbox.Held() == 0; ++frame) Wait(1 / 60.0);
    ASSERT_EQ(sandbox.Held(), 1);
    givenUp.Abort();
    Wait(1 / 60.0);

    sandbox.Inject("upload/on_its_way.png", sandbox::Fault::Delay(60 * 1000));
    http.Send({.url = sandbox.Url() + "/upload/on_its_way.png"}, {});
    for (int frame = 0; frame < 120 && sandbox.Held() < 2; ++frame) Wait(1 / 60.0);
    ASSERT_EQ(sandbox.Held(), 2);
    EXPECT_TRUE(KeepsRealTime());
    sandbox.ClearFaults();
}

TEST_F(AppTestSupport, AFailedCommandFailsTheTestAtTheCallersLineAndEndsIt) {
    testing::TestPartResultArray failures;
    int line = 0;
    bool wentOn = false;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        try {
            line = __LINE__ + 1;
            Run("tap 没有这个按钮");
            wentOn = true;
        } catch (const testing::AssertionException&) {
        }
    }
    EXPECT_FALSE(wentOn);
    ASSERT_EQ(failures.size(), 1);
    const testing::TestPartResult& failure = failures.GetTestPartResult(0);
    EXPECT_TRUE(failure.fatally_failed());
    EXPECT_STREQ(failure.file_name(), __FILE__);
    EXPECT_EQ(failure.line_number(), line);
    EXPECT_NE(std::string(failure.message()).find("tap 没有这个按钮"), std::string::npos)
        << failure.message();
}

}  // namespace
}  // namespace morvelle
