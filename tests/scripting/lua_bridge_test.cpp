/*
 * Checks which of its two callbacks LuaBridge::SendRequest ends with, and with what code, for
 * answers injected into the sandbox server.
 */
#include <gmock/gmock.h>

#include "sandbox/sandbox.h"
#include "scripting/lua_bridge.h"
#include "support/engine_test.h"

namespace morvelle {
namespace {

using sandbox::Fault;

class LuaBridgeTest : public EngineTest {
protected:
    /// "body" or the error code that the request ends with.
    std::string Outcome(const std::string& path) {
        // Stays "nothing" if neither callback runs, so a lost request shows up as a mismatch.
        std::string outcome = "nothing";
        LuaBridge::SendRequest(server.Url() + "/" + path, "{}",
                               Callback<const Bytes&>::Unowned([&](const Bytes&) { outcome = "body"; }),
                               Callback<int>::Unowned([&](int code) { outcome = std::to_string(code); }));
        // The callbacks write to a local by reference, so the request has to end before this
        // function returns.
        Step(2);
        return outcome;
    }

    sandbox::Sandbox server;
};

TEST_F(LuaBridgeTest, NotModifiedIsAnAnswerAndAnyOtherFailureGivesItsStatusOrNone) {
    server.Inject("page", Fault::HttpStatus(304));
    EXPECT_EQ(Outcome("page"), "body");
    server.Inject("page", Fault::HttpStatus(404));
    EXPECT_EQ(Outcome("page"), "404");
    // A dropped connection brings no HTTP status, which is reported as -1.
    server.Inject("page", Fault::Drop());
    EXPECT_EQ(Outcome("page"), "-1");
}

}  // namespace
}  // namespace morvelle
