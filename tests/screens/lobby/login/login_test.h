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

    /// Waits until the login screen has signed in, loaded the lobby's lists and script, and asked for the
    /// lobby. Where the lobby is not part of the app yet, it answers the failure that follows.
    void ExpectLobbyAsked() {
        for (int second = 0; second < 15 && UIManager::Instance()->ActiveViewName() == "UI_Login"; ++second) {
            if (log.Take("Cannot open UI/UI_Home") > 0) {
                ASSERT_TRUE(DialogSays("登录时发生错误，请稍候再试。"));
                Run("answer -1");
                return;
            }
            Wait(1);
        }
        EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Home");
    }
};

}  // namespace morvelle
