/*
 * Checks that a switch in the server's start configuration decides whether the machine's back
 * board is seen. The configuration is patched first, the app is restarted to read it, and only
 * then is the crane screen opened.
 */
#include "engine/render/mesh_renderer.h"
#include "play/crane/claw_crane.h"
#include "play/ingame/crane_test.h"
#include "support/case_names.h"
#include "support/shots.h"

namespace morvelle {
namespace {

struct BackgroundCase : NamedCase {
    bool enabled;  ///< The version's `EnableDollBackground`.
};

class DollBackground : public CraneTest, public testing::WithParamInterface<BackgroundCase> {};

TEST_P(DollBackground, ShowsTheMachinesBackBoardAsTheVersionSays) {
    // The doubled braces are literal ones for `fmt::format`; the single pair receives `true` or
    // `false`.
    sandbox.Inject("startconfig", sandbox::Fault::Patch(fmt::format(
                                      R"({{"startConfig": {{"VersionInfo": [{{"Version": "default",
                                          "EnableDollBackground": {}}}]}}}})",
                                      GetParam().enabled)));
    Restart();
    Run("until 同意并继续");  // The login screen has applied the version's switches.
    UI_InGame& screen = Open(1);
    Wait(1);
    SaveShotIfAsked(std::string("crane_background_") + GetParam().name);
    const ClawCrane& crane = *screen.clawCrane;
    ASSERT_TRUE(crane.boardFrame);
    EXPECT_TRUE(crane.boardFrame->node().IsActive()) << "the machine's picture has come";
    // The board's own node is active in both rows, so only the state that includes its parents
    // tells whether the switch hid it.
    EXPECT_EQ(crane.boardFrame->node().IsActiveInScene(), GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(Switch, DollBackground,
                         testing::Values(BackgroundCase{"On", true}, BackgroundCase{"Off", false}), ByName());

}  // namespace
}  // namespace morvelle
