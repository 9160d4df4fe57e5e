#include <gmock/gmock.h>

#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/lobby_test.h"
#include "support/shots.h"

namespace morvelle {
namespace {

using testing::Contains;

class MachineList : public LobbyTest {};

TEST_F(MachineList, ShowsTheFirstPageOfMachines) {
    EnterLobby();
    Wait(1);
    SaveShotIfAsked("lobby");
    EXPECT_EQ(Home().HomeDolls().size(), 10u);
    EXPECT_THAT(ShownMachines(), Contains("焦糖小熊"));
    EXPECT_EQ(Home().LoadMoreTipStatus(), LoadingTipStatus::None);
}

}  // namespace
}  // namespace morvelle
