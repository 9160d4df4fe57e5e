/*
 * Loads a claw crane into the test scene and steers it through its action field, with no game
 * screen around it. One test starts a round from within the end of another, and one follows the
 * aiming spot from the floor onto a doll.
 */
#include "play/crane/claw_crane.h"

#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/core/message_bus.h"
#include "play/crane/claw_shadow.h"
#include "play/crane/crane_helpers.h"
#include "support/engine_test.h"

namespace morvelle {
namespace {

class ClawCraneTest : public EngineTest {
protected:
    ClawCrane& crane = *Template::Load(Resources(), "Crane/ClawCrane")->Instantiate(Scene()).Get<ClawCrane>();
};

TEST_F(ClawCraneTest, ARoundBegunRightAfterTheLastResultIsNotClosedByItsLeftovers) {
    int results = 0;
    // Starts the second round while the first is still reporting its result. The count limits this
    // to the first result; otherwise each round would start another.
    Messages().Listen("FinishCatchMessage", {&Scene(), [&] {
                                                 // The player pays again at once.
                                                 if (++results == 1) crane.StartControl(true, false);
                                             }});
    crane.StartControl(true, false);
    crane.actionId = kGo;
    Wait(0.1);
    crane.actionId = kNoAction;
    // As when the claw has come to rest on the heap 2 s after Go: the close is asked for.
    crane.CatchingCheck();
    // Long enough for anything the first round left pending to reach the second. A second result
    // would mean that it had closed the new round.
    Wait(12);
    ASSERT_EQ(results, 1);

    EXPECT_TRUE(crane.canControl);
    EXPECT_TRUE(crane.canMove);
    EXPECT_FALSE(crane.wantToCloseClaw);
    crane.actionId = kRight;
    Wait(0.5);
    EXPECT_GT(crane.crane->Position().x, crane.leftBound->Position().x + 0.5f);
}

TEST_F(ClawCraneTest, TheAimingSpotLiesOnWhatIsStraightBelowTheClaw) {
    const Node& spot = *Scene().Find("ClawCrane/clawShadow");
    const float lift = spot.Get<ClawShadow>()->lift;
    const Node& head = crane.clawJoint->node();
    crane.StartControl(true, false);
    crane.actionId = kRight;
    Wait(1.5);
    crane.actionId = kNoAction;
    Wait(1);
    EXPECT_NEAR(spot.Position().y, lift, 0.005f);

    Node& doll = Spawn(fmt::format(R"(<BoxCollider name="doll" layer="{}"/>)", kDollLayer));
    // The box is one unit high and centred at 0.5, so its top lies at 1 and the spot is expected
    // at 1 + lift.
    doll.SetPosition({head.Position().x, 0.5f, head.Position().z});
    Wait(0.1);
    EXPECT_NEAR(spot.Position().y, 1 + lift, 0.005f);
    EXPECT_NEAR(
        glm::distance(Vec2(spot.Position().x, spot.Position().z), Vec2(head.Position().x, head.Position().z)),
        0, 0.05f);
}

}  // namespace
}  // namespace morvelle
