#pragma once

#include <string>

namespace morvelle::bench {

/// The median cost of a fixed step of a crane round, in milliseconds.
struct CraneStepCost {
    double crane = 0;  ///< The engine's whole step: the crane, our physics around Bullet, and Bullet.
    double bare = 0;   ///< Bullet's own stepping within that step.
    int steps = 0;
};

/// Plays seeded rounds and times each fixed step, and Bullet's share of it.
CraneStepCost MeasureCraneStep(int rounds, const std::string& packageDir);

}  // namespace morvelle::bench
