/*
 * Plays whole crane rounds from seeded setups with the package beside the program, and checks if
 * each was won and if a doll was lifted.
 */
#include "bench/rounds.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "support/case_names.h"

namespace morvelle::bench {
namespace {

struct RoundCase : NamedCase {
    RoundSetup setup;
    bool wins;
    bool lifts;
};

class RoundsTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundsTest, TheVerdictDecidesAndTheChuteAloneWins) {
    const RoundCase& round = GetParam();
    const RoundResult result = PlayRound(round.setup, engine::BesideProgram("package"));
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.success, round.wins);
    EXPECT_EQ(result.lifted, round.lifts);
    EXPECT_EQ(result.escaped, 0);
}

// The seed stays at 3, so the setups alone make the difference: a refused catch still lifts but
// does not win, and a granted one over the chute does neither.
INSTANTIATE_TEST_SUITE_P(
    Seeded, RoundsTest,
    testing::Values(RoundCase{"granted", {.seed = 3, .canCatch = true}, true, true},
                    RoundCase{"refused", {.seed = 3, .canCatch = false, .floorLooseRate = 0}, false, true},
                    RoundCase{
                        "overTheChute", {.seed = 3, .canCatch = true, .overChute = true}, false, false}),
    ByName());

}  // namespace
}  // namespace morvelle::bench
