/*
 * Runs an engine at its target frame rate and weighs the CPU time spent against real time.
 * PacedCores reads the process clock before and after its loop, so 2 CPU seconds over 4 real ones
 * give 0.5. ThreadMilliseconds is a single reading, to be subtracted from a later one on the same
 * thread.
 */
#include "bench/paced_cores.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace morvelle::bench {
namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds(clockid_t clock) {
    timespec spent{};
    clock_gettime(clock, &spent);
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

double PacedCores(engine::Engine& engine, double seconds) {
    // The floor of 1 keeps a target rate of zero from dividing by zero.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(engine.targetFrameRate, 1)));
    const double cpuBefore = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const auto begin = Clock::now();
    auto last = begin;
    while (SecondsBetween(begin, Clock::now()) < seconds) {
        const auto start = Clock::now();
        engine.Step(SecondsBetween(last, start));
        last = start;
        if (Clock::now() < start + period) engine::Use<engine::Renderer>().FinishFrame();
        std::this_thread::sleep_until(start + period);
    }
    // Divided by the time that really passed, since the last frame and its sleep can run past
    // `seconds`.
    return (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore) / SecondsBetween(begin, Clock::now());
}

double ThreadMilliseconds() {
    return CpuSeconds(CLOCK_THREAD_CPUTIME_ID) * 1000;
}

}  // namespace morvelle::bench
