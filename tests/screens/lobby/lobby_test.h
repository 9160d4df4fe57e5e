#pragma once

#include "support/app_test.h"

namespace morvelle {

class UI_Home;

/// A new player who came into the lobby through the login screen as a guest.
class LobbyTest : public AppTest {
protected:
    explicit LobbyTest(engine::Vec2 screenSize = {540, 960}) : AppTest(screenSize) {}

    /// Accepts the terms, signs in as a guest and waits for the first page of machines. The first-charge
    /// prompt that a new player is offered then is closed unless `keepPrompt`.
    void EnterLobby(bool keepPrompt = false);
    /// Signs in as a guest as `EnterLobby` does, but goes on as soon as the lobby is on top.
    void OpenLobby();
    bool IsLobbyOnTop();
    /// The lobby is on top with its first page of machines in.
    bool IsLobbyReady();
    UI_Home& Home();
    std::int64_t PlayerId();
    /// The machine names that the lobby's list shows at present.
    std::vector<std::string> ShownMachines();
};

}  // namespace morvelle
