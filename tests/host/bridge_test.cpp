#include <gmock/gmock.h>

#include "host/android_call.h"
#include "host/call_manager.h"
#include "support/engine_test.h"
#include "support/recording_host.h"

namespace morvelle {
namespace {
using testing::ElementsAre;
using testing::Pair;

class BridgeTest : public EngineTest {
protected:
    void Receive(const std::string& callback, const std::string& payload) {
        Use<HostPort>().Post("RecvManager", "Platform2Zenet_" + callback, payload);
        Step();
    }
    /// A callback that notes its name and its code.
    Callback<int> Note(std::string name) {
        return {screen.Get(), [this, name](int code) { heard.push_back(name + std::to_string(code)); }};
    }
    Callback<> NoteDone(std::string name) {
        return {screen.Get(), [this, name] { heard.push_back(name); }};
    }
    std::string LastAlertId() { return host.calls.back().second.back(); }

    RecordingHost host;
    CallManager& calls = *CallManager::Instance();
    Handle<Node> screen = &Scene().AddChild("screen");
    std::vector<std::string> heard;
};

TEST_F(BridgeTest, NothingIsSentOrKeptBeforeTheFirstFrameEnds) {
    calls.Tell("early");
    calls.Pay_WX("order", NoteDone("paid"), {});
    Step();
    EXPECT_TRUE(calls.IsReady());
    Receive("OnPaySuccess", "");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(heard.empty());
}

TEST_F(BridgeTest, CallsReachTheHostInItsFormat) {
    Step();
    calls.Share_WXImage(0, "/a \"b\".png", {});
    calls.Share_WXWebpage(1, "u", "t", "d", {});
    calls.Pay_H5("http://pay", {}, {});
    calls.ChangeAccountLogin();
    EXPECT_THAT(
        host.calls,
        ElementsAre(
            Pair("Zenet2Platform_Share", ElementsAre("WXImage", R"({"scene":0,"imgPath":"/a \"b\".png"})")),
            Pair("Zenet2Platform_Share",
                 ElementsAre("WXWebpage", R"({"scene":1,"webpageUrl":"u","title":"t","description":"d"})")),
            Pair("Zenet2Platform_Pay", ElementsAre("H5", "http://pay")),
            Pair("Zenet2Platform_ChangeAccountLogin", ElementsAre())));
    EXPECT_EQ(log.Take("DoJavaCall: Zenet2Platform_Share"), 2);
    EXPECT_THROW(AndroidCall::AndroidCallIns()->GetChannel(), HostError);
}

TEST_F(BridgeTest, EachDialogGetsItsOwnAnswerOnce) {
    Step();
    calls.Alert("t", "m", "yes", Note("first"));
    const std::string first = LastAlertId();
    calls.Alert("t", "m", "yes", "no", Note("second"));
    const std::string second = LastAlertId();

    for (const std::string& unreadable : std::vector<std::string>{"", "[]", R"({"alertId":)" + first + "}",
                                                                  R"({"which":1.5,"alertId":)" + first + "}"})
        Receive("OnAlertResult", unreadable);
    EXPECT_EQ(log.Take("unreadable"), 4);

    Receive("OnAlertResult", R"({"which":"-2","alertId":")" + second + "\"}");
    Receive("OnAlertResult", R"({"which":-1,"alertId":)" + first + "}");
    Receive("OnAlertResult", R"({"which":-1,"alertId":)" + first + "}");
    EXPECT_THAT(heard, ElementsAre("second-2", "first-1"));
}

TEST_F(BridgeTest, PayAnswersGoToTheLastCaller) {
    Step();
    calls.Pay_WX("a", NoteDone("wx"), Note("wx"));
    calls.Pay_Alipay("b", NoteDone("alipay"), Note("alipay"));
    Receive("OnGetErrorCode", "cancelled");
    Receive("OnGetErrorCode", "-2");
    Receive("OnPaySuccess", "anything");
    Receive("OnNothingKnown", "");
    EXPECT_THAT(heard, ElementsAre("alipay-2", "alipay"));
    EXPECT_EQ(log.Take("Nothing on RecvManager receives"), 1);
}

TEST_F(BridgeTest, APayCallIsAnsweredByOneSuccessAtMost) {
    Step();
    calls.Pay_WX("a", NoteDone("first"), Note("first"));
    // A kit that lets the player try again answers after its error.
    Receive("OnGetErrorCode", "-2");
    Receive("OnPaySuccess", "");
    Receive("OnPaySuccess", "");
    Receive("OnGetErrorCode", "-1");
    calls.Pay_WX("b", NoteDone("second"), Note("second"));
    Receive("OnPaySuccess", "");
    EXPECT_THAT(heard, ElementsAre("first-2", "first", "second"));
}

TEST_F(BridgeTest, AnswersNeverTouchADestroyedScreen) {
    Step();
    calls.Pay_WX("a", NoteDone("paid"), Note("unpaid"));
    calls.Share_WXImage(0, "p", NoteDone("shared"));
    calls.Tell("m", Note("dialog"));
    screen->DestroyNow();

    Receive("OnAlertResult", R"({"which":-1,"alertId":)" + LastAlertId() + "}");
    for (const char* callback : {"OnPaySuccess", "OnGetErrorCode", "OnShareSuccess"}) Receive(callback, "1");
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace morvelle
