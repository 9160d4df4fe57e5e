#pragma once

#include <chrono>
#include <vector>

namespace morvelle::bench {

/// Durations in milliseconds, summarised by rank so that a stall on a shared machine moves only the tail.
class Samples {
public:
    void Add(double milliseconds) { values_.push_back(milliseconds); }
    /// The value below which that share of the samples lies; 0 with no samples.
    double Rank(double share) const;
    double Median() const { return Rank(0.5); }
    int Count() const { return static_cast<int>(values_.size()); }

private:
    std::vector<double> values_;
};

/// Runs `work` and gives how long it took in milliseconds.
template <class Work>
double Time(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The resident memory of this process now, and at its highest so far, in megabytes. When the environment
/// variable MORVELLE_BENCH_SMAPS names a file, the peak is taken with a copy of /proc/self/smaps there, which
/// shows where the memory lies.
double ResidentMegabytes();
double PeakResidentMegabytes();

}  // namespace morvelle::bench
