#pragma once

#include "support/app_test.h"

namespace morvelle {

class UI_Home;

/// A signed-in player in the lobby, which is opened as the login screen opens it.
class LobbyTest : public AppTest {
protected:
    explicit LobbyTest(engine::Vec2 screenSize = {540, 960}) : AppTest(screenSize) {}

    /// Signs in, fetches the activities as the login does, and opens the lobby until its first page is in.
    void EnterLobby();
    /// The same for the player who is signed in.
    void OpenLobby();
    UI_Home& Home();
    /// The first page of machines is in.
    bool IsLobbyReady();
    /// The machine names that the lobby's list shows at present.
    std::vector<std::string> ShownMachines();
};

}  // namespace morvelle
