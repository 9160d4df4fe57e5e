#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "frame/ui_manager.h"
#include "play/crane/claw_crane.h"
#include "play/ingame/ui_in_game.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/lobby_test.h"
#include "server/doll_service_manager.h"
#include "support/shots.h"

namespace morvelle {
namespace {

/// How close the claw's shadow must come to the doll, in metres, before the player drops.
constexpr float kNearEnough = 0.15f;
/// One short press of an arrow.
constexpr const char* kPress = " 0.1";

class NewcomerJourney : public LobbyTest {
protected:
    UI_InGame& Crane() { return *UIManager::Instance()->GetView<UI_InGame>(); }

    /// The doll on top of the heap within the claw's reach, the easiest to take.
    Vec3 TopDoll() {
        const ClawCrane& claw = *Crane().clawCrane;
        Vec3 best(0, -1e9f, 0);
        for (Node* set : Crane().craneMachineFloor->Children()) {
            for (Node* doll : set->Children()) {
                const Vec3 at = doll->Position();
                const bool reachable =
                    at.x >= claw.leftBound->Position().x && at.x <= claw.rightBound->Position().x &&
                    at.z >= claw.frontBound->Position().z && at.z <= claw.backBound->Position().z;
                if (reachable && at.y > best.y) best = at;
            }
        }
        return best;
    }

    /// Taps the arrows, one axis at a time, until the shadow under the claw lies on `aim`.
    void SteerOver(Vec3 aim) {
        const Node& trolley = *Crane().clawCrane->crane;
        for (int press = 0; press < 200 && !HasFailure(); ++press) {
            const Vec3 at = trolley.Position();
            if (at.x < aim.x - kNearEnough) {
                Run(std::string("hold Right") + kPress);
            } else if (at.x > aim.x + kNearEnough) {
                Run(std::string("hold Left") + kPress);
            } else if (at.z < aim.z - kNearEnough) {
                Run(std::string("hold Up") + kPress);
            } else if (at.z > aim.z + kNearEnough) {
                Run(std::string("hold Down") + kPress);
            } else {
                return;
            }
        }
        ADD_FAILURE() << "The claw never came over the doll";
    }
};

TEST_F(NewcomerJourney, SignsInAsAGuestWinsADollFindsItAndIsSignedInAtTheNextStart) {
    sandbox.ForceVerdict(true);
    EnterLobby();
    Run("tap 焦糖小熊");
    Run("until ok");
    Run("tap ok");
    // The dolls of the machine come down with its bundle.
    for (int frame = 0; frame < 900 && Crane().loadingView->node().IsActive(); ++frame) Wait(1 / 60.0);
    Run("tap startGame");
    Run("until Go");
    SteerOver(TopDoll());
    SaveShotIfAsked("newcomer-over-the-doll");
    Run("hold Go 0.2");
    Run("until 恭喜你！抓取成功！");
    Wait(1);
    SaveShotIfAsked("newcomer-won");
    Run("tap btnQuit");
    Wait(0.5);
    Run("tap btnInventory");
    Run("until 共抓住1次");
    Run("until 焦糖小熊");
    EXPECT_EQ(UIManager::Instance()->ActiveView(), &Home());
    EXPECT_TRUE(Home().rootInventory->IsActive());
    SaveShotIfAsked("newcomer-inventory");

    const std::int64_t newcomer = PlayerId();
    Restart();
    for (int second = 0; second < 15 && !IsLobbyReady(); ++second) Wait(1);
    ASSERT_TRUE(IsLobbyReady());
    EXPECT_EQ(PlayerId(), newcomer);
    EXPECT_EQ(sandbox.Requests("register").size(), 1u);
}

}  // namespace
}  // namespace morvelle
