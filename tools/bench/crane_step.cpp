#include "bench/crane_step.h"

#include "bench/rounds.h"
#include "bench/samples.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace morvelle::bench {

CraneStepCost MeasureCraneStep(int rounds, const std::string& packageDir) {
    Samples crane, bare;
    RoundSetup setup{.step = [&](engine::Engine& engine, double seconds) {
        crane.Add(Time([&] { engine.Step(seconds); }));
        bare.Add(Time([] { engine::Physics().StepSimulationOnly(); }));
    }};
    for (int round = 0; round < rounds; ++round) {
        setup.seed = 1 + round;
        PlayRound(setup, packageDir);
    }
    return {crane.Median(), bare.Median(), crane.Count()};
}

}  // namespace morvelle::bench
