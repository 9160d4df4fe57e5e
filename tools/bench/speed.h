#pragma once

#include <string>

namespace morvelle::bench {

struct SpeedSetup {
    int startRuns = 7;       ///< Spawns of each kind of child.
    int listPasses = 5;      ///< Scrolls down and back of each list.
    int craneRounds = 3;     ///< Seeded rounds of alternating steps.
    int codecRuns = 30;      ///< Decodings of the mail page each way.
    int craneSplitRuns = 2;  ///< Crane sessions with each number of rasteriser threads.
    /// One group of figures alone (start, list, physics, codec, app, crane or capsule), as when tuning one
    /// part; all of them when empty.
    std::string only;
};

/// Measures where the app must be fast and lean, prints a table, and the JSON line last.
int Speed(const SpeedSetup& setup);

}  // namespace morvelle::bench
