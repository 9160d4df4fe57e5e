#pragma once

#include "engine/core/handle.h"
#include "engine/platform/http.h"

namespace morvelle {

/// The answers of the host's login kits that a sign-in may wait for.
enum class HostAnswer {
    kNone,
    kWeChatCode,
    kQQLogin,  ///< The QQ kit's login, or the session that it brings back by itself.
    kQQUser,
    kVendorAccount,
};

/// The one sign-in that the login view runs, from the player's choice (or the stored account) until the lobby
/// opens or the sign-in fails. It is what the host's login answers are matched against, and it owns
/// everything that the sign-in waits for: the server's answers and the give-up on a kit are bound to it. So
/// when it ends, or the next sign-in replaces it, its late answers find nobody and end quietly.
class SignInAttempt : public engine::Object {
public:
    ~SignInAttempt() override { login_.Abort(); }

    /// From now on the view takes `answer` from the host for this sign-in, and no other.
    void Await(HostAnswer answer) { awaited_ = answer; }
    bool Awaits(HostAnswer answer) const { return answer != HostAnswer::kNone && awaited_ == answer; }
    /// The answer has come, or the sign-in goes on without it.
    void StopAwaiting() { awaited_ = HostAnswer::kNone; }

    /// The server's login for this sign-in. It is given up along with the sign-in, so that a late answer
    /// cannot begin a session in place of the one that the next sign-in began.
    void KeepLogin(engine::HttpHandle login) { login_ = std::move(login); }

private:
    HostAnswer awaited_ = HostAnswer::kNone;
    engine::HttpHandle login_;
};

}  // namespace morvelle
