#pragma once

#include <nlohmann/json.hpp>

#include "frame/ui_manager.h"
#include "support/app_test.h"

namespace morvelle {

/// The app from its first start, on the screens that lead to the lobby.
class LoginTest : public AppTest {
protected:
    explicit LoginTest(std::string channel = {}, engine::Vec2 screenSize = {540, 960})
        : AppTest(screenSize, std::move(channel)) {}

    /// Starts again with this answer merged into the start configuration.
    void StartWith(const std::string& patch) {
        sandbox.Inject("startconfig", sandbox::Fault::Patch(patch));
        Restart();
    }

    /// The body of the last request for `path` that the sandbox received.
    nlohmann::json LastRequest(const std::string& path) const {
        const auto requests = sandbox.Requests(path);
        return requests.empty() ? nlohmann::json() : nlohmann::json::parse(requests.back().body);
    }

    /// Whether the open dialog says `message`.
    bool DialogSays(const std::string& message) {
        const auto* dialog = Host().OpenDialog();
        return dialog && dialog->message == message;
    }

    /// Waits until the login screen has signed in, loaded the lobby's lists and script, and opened the lobby.
    void ExpectLobby() {
        for (int second = 0; second < 15 && UIManager::Instance()->ActiveViewName() == "UI_Login"; ++second)
            Wait(1);
        EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Home");
    }
};

}  // namespace morvelle
