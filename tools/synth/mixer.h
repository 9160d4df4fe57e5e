#pragma once

#include <vector>

#include "score.h"

namespace synth {

/// Plays a score into samples, scaled to its peak. In a loop, what rings past the end sounds at the start, so
/// the seam cannot be heard; any other score fades to silence.
std::vector<double> Mix(const Score& score);

}  // namespace synth
