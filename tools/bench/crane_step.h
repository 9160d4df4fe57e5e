#pragma once

#include <string>

namespace morvelle::bench {

/// The median cost of a fixed step of a crane round, in milliseconds.
struct CraneStepCost {
    double crane = 0;  ///< The engine's whole step: the crane, our physics around Bullet, and Bullet.
    double bare = 0;   ///< Bullet's own step of the same world.
    int steps = 0;     ///< Of each kind.
};

/// Plays seeded rounds in which the two kinds of step take turns, so that both see the same heap and claw.
CraneStepCost MeasureCraneStep(int rounds, const std::string& packageDir);

}  // namespace morvelle::bench
