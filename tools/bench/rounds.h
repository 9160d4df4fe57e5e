#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace morvelle::bench {

/// One seeded round of the crane, aimed at a doll of a fresh heap.
struct RoundSetup {
    std::uint64_t seed = 1;
    bool canCatch = true;
    bool checkMoreThanOne = false;
    float floorLooseRate = 0.15f;
    /// Where the aim goes: over a doll, or over the middle of the chute.
    bool overChute = false;
    /// Takes each fixed step of the round in the engine's place, as a benchmark that times them does.
    std::function<void(engine::Engine&, double seconds)> step;
};

struct RoundResult {
    bool finished = false;  ///< The crane posted its result.
    bool success = false;
    bool lifted = false;  ///< A doll rose by more than half a unit above where it lay when Go was given.
    int escaped = 0;      ///< Dolls that left the pit other than through the chute.
    int dolls = 0;
    int steps = 0;  ///< Fixed steps from Go to the result.
};

/// Runs on an engine of its own, which it starts and stops; `packageDir` holds the templates.
RoundResult PlayRound(const RoundSetup& setup, const std::string& packageDir);

}  // namespace morvelle::bench
