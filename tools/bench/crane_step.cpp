#include "bench/crane_step.h"

#include "bench/rounds.h"
#include "bench/samples.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace morvelle::bench {

CraneStepCost MeasureCraneStep(int rounds, const std::string& packageDir) {
    Samples crane, bare;
    // Bullet's share is taken within the same step, so that both figures come from one world at one moment.
    RoundSetup setup{.step = [&](engine::Engine& engine, double seconds) {
        const double simulated = engine::Physics().SimulationSeconds();
        crane.Add(Time([&] { engine.Step(seconds); }));
        bare.Add((engine::Physics().SimulationSeconds() - simulated) * 1000);
    }};
    for (int round = 0; round < rounds; ++round) {
        setup.seed = 1 + round;
        PlayRound(setup, packageDir);
    }
    return {crane.Median(), bare.Median(), crane.Count()};
}

}  // namespace morvelle::bench
