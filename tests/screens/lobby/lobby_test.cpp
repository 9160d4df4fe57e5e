/*
 * Brings a new guest from the terms through the login screen into the lobby, and gives tests
 * access to the home view there. `EnterLobby` builds on `OpenLobby`; each polls its condition for
 * up to 900 frames, fifteen seconds of app time, before it fails.
 */
#include "screens/lobby/lobby_test.h"

#include "engine/ui/scroll/list_view.h"
#include "frame/ui_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/tiles/doll_template.h"
#include "server/doll_service_manager.h"

namespace morvelle {

void LobbyTest::OpenLobby() {
    Run("until 同意并继续");
    Run("tap btnSure");
    Run("tap btnLoginVistor");
    for (int frame = 0; frame < 900 && !IsLobbyOnTop(); ++frame) Wait(1 / 60.0);
    ASSERT_TRUE(IsLobbyOnTop());
}

void LobbyTest::EnterLobby(bool keepPrompt) {
    OpenLobby();
    for (int frame = 0; frame < 900 && !IsLobbyReady(); ++frame) Wait(1 / 60.0);
    ASSERT_TRUE(IsLobbyReady());
    Wait(0.5);
    if (!keepPrompt && Home().promptOfCharge->IsActive()) Run("tap BtnClose");
}

bool LobbyTest::IsLobbyOnTop() {
    const auto* home = UIManager::Instance()->GetView<UI_Home>();
    return home && UIManager::Instance()->ActiveView() == home;
}

bool LobbyTest::IsLobbyReady() {
    // The order matters: `IsLobbyOnTop` is false while there is no home view, which keeps `Home`
    // from dereferencing a null pointer in the checks after it.
    return IsLobbyOnTop() && !Home().HomeDolls().empty() && Home().NavEnabled();
}

UI_Home& LobbyTest::Home() {
    return *UIManager::Instance()->GetView<UI_Home>();
}

std::int64_t LobbyTest::PlayerId() {
    return DollServiceManager::Instance()->loggedUserId;
}

std::vector<std::string> LobbyTest::ShownMachines() {
    std::vector<std::string> names;
    for (DollTemplate* tile : Home().mDollListView->content->GetAllInChildren<DollTemplate>())
        names.push_back(tile->data.name);
    return names;
}

}  // namespace morvelle
