/*
 * Summarises timings by rank and reads this process's memory figures from Linux's /proc.
 */
#include "bench/samples.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

namespace morvelle::bench {
namespace {

/// A line of /proc/self/status such as "VmRSS:  123456 kB".
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon keeps a key from matching a longer name that begins with it. stod skips the
        // blanks and stops before "kB".
        if (line.starts_with(key + ":")) return std::stod(line.substr(key.size() + 1)) / 1024;
    }
    return 0;
}

void SaveMemoryMapIfAsked() {
    const char* file = std::getenv("MORVELLE_BENCH_SMAPS");
    if (!file || !*file) return;
    std::ifstream map("/proc/self/smaps");
    std::ofstream(file) << map.rdbuf();
}

}  // namespace

double Samples::Rank(double share) const {
    if (values_.empty()) return 0;
    std::vector<double> sorted = values_;
    std::ranges::sort(sorted);
    // Takes the nearest sample without interpolating: with four samples the median is at 0.5 * 3 =
    // 1.5, rounded to index 2, the third smallest.
    const auto at = static_cast<size_t>(std::lround(share * static_cast<double>(sorted.size() - 1)));
    return sorted[std::min(at, sorted.size() - 1)];
}

double ResidentMegabytes() {
    return StatusMegabytes("VmRSS");
}

double PeakResidentMegabytes() {
    SaveMemoryMapIfAsked();
    return StatusMegabytes("VmHWM");
}

}  // namespace morvelle::bench
