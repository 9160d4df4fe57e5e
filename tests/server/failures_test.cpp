/*
 * Follows calls that go wrong: refused by the server, unreadable, aborted, overtaken by the end of
 * the session or never sent. In each case the caller must hear of it once, through onError or the
 * default handling, and the player's state must stay as it was. The tests start signed in with 120
 * coins and make one answer bad at a time.
 */
#include "engine/core/files.h"
#include "engine/core/message_bus.h"
#include "server/client_test.h"

namespace morvelle {
namespace {

class CallFailures : public ClientTest {
protected:
    CallFailures() { SignIn(); }

    // The refusal also carries one coin, so a balance still at 120 shows that nothing was taken
    // from it.
    void Refuse(const std::string& path, int code) {
        server.Answer(path, fmt::format(R"({{"errorCode":{},"gold":1,"samsungUid":"uid"}})", code));
    }
};

TEST_F(CallFailures, AServerCodeGoesToOnErrorOrElseToTheDefaultHandler) {
    const struct {
        int code;
        std::string dialog;
    } cases[] = {{32, "提示 金币不足。 确定"},
                 {51, "提示 积分兑换失败。 确定"},
                 {52, "提示 积分兑换失败。 确定"},
                 {71, ""},
                 {36, ""}};
    // Each code is tried twice. With onError the caller gets the code and nothing else happens;
    // without it the default handler shows the dialog, if the code has one. Only 36 asks the
    // engine to quit, and it comes last because each round first checks that no quit was
    // requested.
    for (const auto& [code, dialog] : cases) {
        SCOPED_TRACE(code);
        Refuse("getuserinfo", code);
        manager->GetUserInfo(ok, failed);
        Step();
        EXPECT_EQ(Heard(), fmt::format("failed {}", code));
        EXPECT_TRUE(HostCalls().empty());
        EXPECT_FALSE(engine->IsQuitRequested());

        manager->GetUserInfo(ok);
        Step();
        EXPECT_EQ(Heard(), "");
        const auto dialogs = HostCalls();
        ASSERT_EQ(dialogs.size(), dialog.empty() ? 0u : 1u);
        for (const std::string& call : dialogs) EXPECT_THAT(call, HasSubstr(dialog));
        EXPECT_EQ(engine->IsQuitRequested(), code == 36);
        // Logged once for each of the two calls, whoever handles the error.
        EXPECT_EQ(log.Take(fmt::format("Server Error: {}, at GetUserInfo", code)), 2);
        EXPECT_EQ(manager->coin, 120);
    }
}

TEST_F(CallFailures, WhateverCannotBeReadIsANetworkError) {
    const auto expectFailure = [&](int status) {
        manager->GetUserInfo(ok, failed);
        Step();
        EXPECT_EQ(Heard(), "failed 9999");
        EXPECT_EQ(log.Take(fmt::format("Network Error: {}, at GetUserInfo", status)), 1);
        EXPECT_EQ(manager->coin, 120);
    };
    // A bad HTTP status is logged under its own number, an unreadable body under -1; the caller
    // hears 9999 for both.
    for (const int status : {404, 500}) {
        server.AnswerRaw("getuserinfo", status, "");
        expectFailure(status);
    }
    for (const char* body : {"", "<html>sign in to the wi-fi</html>"}) {
        server.AnswerRaw("getuserinfo", 200, body);
        expectFailure(-1);
    }
    // Nested deeply enough to exhaust the stack of a parser that recurses without a limit; it must
    // be refused like other bad input.
    const std::string deep = R"({"x":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    for (const char* json :
         {"", "null", "[]", R"({"gold":1)", R"({"gold":{}})", R"({"gold":1e12})", deep.c_str()}) {
        server.Answer("getuserinfo", json);
        expectFailure(-1);
    }
    // Two raw bodies and seven JSON texts; the two HTTP errors never get as far as being read.
    EXPECT_EQ(log.Take("Cannot read the answer"), 9);
}

TEST_F(CallFailures, AnAbortedCallEndsAsANetworkError) {
    HttpHandle request = manager->SeriesDollList(4, ok, failed);
    EXPECT_TRUE(request.IsPending());
    request.Abort();
    Step();
    EXPECT_FALSE(request.IsPending());
    EXPECT_EQ(Heard(), "failed 9999");
    EXPECT_TRUE(manager->seriesDollListDict.empty());
}

TEST_F(CallFailures, IsRegisterHandsOnTheVendorId) {
    Refuse("isregister", 6);
    manager->IsRegister({.samsungToken = "t"}, ok, failed);
    Step();
    EXPECT_EQ(Heard(), "failed 6 uid");
    server.AnswerRaw("isregister", 500, "");
    manager->IsRegister({.openid = "o"}, ok, failed);
    Step();
    // Two arguments again, but without an answer the vendor id is empty, hence the blank at the
    // end.
    EXPECT_EQ(Heard(), "failed 9999 ");
}

TEST_F(CallFailures, StateAndDefaultHandlingOutliveTheCaller) {
    Node& screen = Scene().AddChild("Screen");
    const Callback<> never{&screen, [] { ADD_FAILURE() << "the caller is gone"; }};
    Refuse("useheart", 51);
    screen.Destroy();
    Step();
    manager->GetUserInfo(never);
    manager->UseHeart(1, "item101", never);
    Step();
    // Login gave 45 diamonds, so the 3 came from GetUserInfo although its callback's owner was
    // gone. The refused UseHeart still shows its dialog for the same reason: neither depends on
    // the caller.
    EXPECT_EQ(manager->diamond, 3);
    EXPECT_THAT(HostCalls(), testing::ElementsAre(HasSubstr("积分兑换失败。")));
}

TEST_F(CallFailures, AnAnswerToAnEndedSessionChangesNothing) {
    for (const bool signInAgain : {false, true}) {
        SignIn();
        manager->CheckIn(ok, failed);
        manager->EndSession();
        // Stands in for a new login without a request. The late answer must be told apart by the
        // session it belongs to, not by whether anyone is logged in.
        if (signInAgain) manager->loginResponse = std::make_shared<LoginResponse>();
        Step();
        EXPECT_EQ(Heard(), "failed 9999");
        EXPECT_EQ(manager->coin, 0);
    }
}

TEST_F(CallFailures, TheAvatarComesWithTheSessionAndNeverAfterIt) {
    int refreshes = 0;
    Messages().Listen("RefreshAvatar", Callback<const Message&>::Unowned([&] { ++refreshes; }));
    bool avatarAtLogin = false;
    const auto signInAs = [&](const std::string& picture) {
        server.AnswerRaw(picture, 200, Picture(2, 2, {200, 90, 90, 255}).EncodePng());
        server.Answer("login", R"({"token":"t","headImg":")" + server.Address() + "/" + picture + R"("})");
        manager->Login(7, "pw", {manager.Get(), [&] { avatarAtLogin = manager->avatar != nullptr; }});
        Step();
    };

    signInAs("head.png");
    EXPECT_FALSE(avatarAtLogin);
    // The picture is fetched only after the login answer names it, so it arrives some frames
    // later.
    Step(2);
    EXPECT_TRUE(manager->avatar);
    EXPECT_EQ(refreshes, 1);

    manager->EndSession();
    signInAs("head.png");
    EXPECT_TRUE(avatarAtLogin);  // Kept in memory, so there before the login's own callback runs.
    EXPECT_EQ(refreshes, 2);

    // A picture not yet in memory, with the session ended while it is on its way: it must neither
    // be kept nor announced.
    signInAs("other.png");
    manager->EndSession();
    Step(3);
    EXPECT_FALSE(manager->avatar);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(CallFailures, ACallThatCannotBeSentFailsInALaterFrame) {
    manager->FillMetaOrder("not an order", ok, failed);
    manager->EndSession();
    EXPECT_FALSE(manager->Order_WX(1001, ok, failed).IsPending());
    EXPECT_EQ(Heard(), "");
    Step(2);
    // Neither failure is reported inside the call itself. Both come in later frames, so a caller
    // can store the handle before its callback runs.
    EXPECT_EQ(Heard(), "failed 9999failed 9999");
    EXPECT_TRUE(server.Take().empty());
}

}  // namespace
}  // namespace morvelle
