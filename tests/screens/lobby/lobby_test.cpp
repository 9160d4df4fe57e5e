#include "screens/lobby/lobby_test.h"

#include "engine/ui/canvas.h"
#include "engine/ui/scroll/list_view.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/tiles/doll_template.h"
#include "server/doll_service_manager.h"

namespace morvelle {

void LobbyTest::EnterLobby() {
    SignIn();
    OpenLobby();
}

void LobbyTest::OpenLobby() {
    bool fetched = false;
    DollServiceManager::Instance()->Activity(
        Callback<const std::vector<ActivityItem>&>::Unowned([&](const auto&) { fetched = true; }));
    for (int frame = 0; frame < 60 && !fetched; ++frame) Wait(1 / 60.0);
    // The login screen makes the canvas match the screen's width before it opens the lobby.
    UIRoot::Instance()->Get<CanvasScaler>()->matchWidthOrHeight = 0;
    ASSERT_TRUE(UIManager::Instance()->OpenView(UI_Home::kPath));
    Run("until 首页");
    for (int frame = 0; frame < 600 && !IsLobbyReady(); ++frame) Wait(1 / 60.0);
    ASSERT_TRUE(IsLobbyReady());
}

bool LobbyTest::IsLobbyReady() {
    return !Home().HomeDolls().empty() && Home().NavEnabled();
}

UI_Home& LobbyTest::Home() {
    return *UIManager::Instance()->GetView<UI_Home>();
}

std::vector<std::string> LobbyTest::ShownMachines() {
    std::vector<std::string> names;
    for (DollTemplate* tile : Home().mDollListView->content->GetAllInChildren<DollTemplate>())
        names.push_back(tile->data.name);
    return names;
}

}  // namespace morvelle
