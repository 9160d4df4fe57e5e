#pragma once

#include <gmock/gmock.h>

#include "engine/core/message_bus.h"
#include "server/doll_service_manager.h"
#include "server/scripted_server.h"
#include "support/engine_test.h"
#include "support/recording_host.h"

namespace morvelle {

using testing::HasSubstr;

/// The call layer in front of a scripted server that starts out with a good answer for every path.
class ClientTest : public EngineTest {
protected:
    /// Fits any callback, and notes its name and what it received.
    struct Listener {
        std::string& heard;
        const char* name;

        template <class... Args>
        operator Callback<Args...>() const {
            return Callback<Args...>::Unowned([*this](Args... args) {
                heard += name;
                ((heard += " " + Show(args)), ...);
            });
        }
    };

    ClientTest();

    /// Starts the app anew as that version, shipped for that channel.
    void Start(const std::string& version = "1.0.0", const std::string& channel = "c1000");
    void SignIn();
    /// Sends the calls to another server from now on.
    void UseServer(const std::string& address);
    /// What the host was asked since the last call: each method and its arguments, joined by blanks.
    std::vector<std::string> HostCalls();
    /// What `ok` and `failed` heard since the last call.
    std::string Heard() { return std::exchange(heard_, ""); }

    ScriptedServer server;
    Handle<DollServiceManager> manager;
    std::optional<RecordingHost> host;
    const Listener ok{heard_, "ok"};
    const Listener failed{heard_, "failed"};

private:
    template <class T>
    static std::string Show(const T& value) {
        if constexpr (Record<T> || std::same_as<T, Message>) {
            return "record";
        } else if constexpr (std::same_as<T, JsonText>) {
            return value.text;
        } else if constexpr (fmt::is_formattable<T>()) {
            return fmt::format("{}", value);
        } else {
            return fmt::format("[{}]", value.size());
        }
    }

    std::string heard_;
};

}  // namespace morvelle
