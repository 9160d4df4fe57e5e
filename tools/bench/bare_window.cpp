#include "bench/bare_window.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bench/child_process.h"

namespace morvelle::bench {

double BareWindowPeakMegabytes(int runs) {
    // The same driver as the app's sessions, which draw on a hidden surface.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::vector<double> peaks;
    for (int run = 0; run < runs; ++run) peaks.push_back(RunSelfToEnd({"first-frame", "bare"}).peakMegabytes);
    std::ranges::sort(peaks);
    return peaks[peaks.size() / 2];
}

}  // namespace morvelle::bench
