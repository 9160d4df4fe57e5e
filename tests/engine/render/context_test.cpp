#include "engine/render/context.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace engine::gl {
namespace {

constexpr const char* kThreads = "LP_NUM_THREADS";

std::optional<std::string> Told() {
    const char* told = std::getenv(kThreads);
    return told ? std::optional<std::string>(told) : std::nullopt;
}

/// The processors that this thread may run on.
cpu_set_t Usable() {
    cpu_set_t usable;
    CPU_ZERO(&usable);
    EXPECT_EQ(sched_getaffinity(0, sizeof usable, &usable), 0);
    return usable;
}

/// The first `count` of them.
cpu_set_t FirstOf(const cpu_set_t& usable, int count) {
    cpu_set_t first;
    CPU_ZERO(&first);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&first) < count; ++cpu) {
        if (CPU_ISSET(cpu, &usable)) CPU_SET(cpu, &first);
    }
    return first;
}

/// The rasteriser's thread count, as the environment tells it once a window has been asked for on a thread
/// that may run on `processors` and with the count set to `before` or not at all. The environment of the
/// test process is given back as it was.
class RasteriserThreads : public testing::Test {
protected:
    ~RasteriserThreads() override { saved_ ? setenv(kThreads, saved_->c_str(), 1) : unsetenv(kThreads); }

    std::optional<std::string> ToldOn(const cpu_set_t& processors, const char* before) {
        before ? setenv(kThreads, before, 1) : unsetenv(kThreads);
        std::thread asking([&] {
            ASSERT_EQ(sched_setaffinity(0, sizeof processors, &processors), 0);
            RequestContextAttributes();
        });
        asking.join();
        return Told();
    }

    const std::optional<std::string> saved_ = Told();
    const cpu_set_t usable_ = Usable();
};

TEST_F(RasteriserThreads, ACountAlreadySetIsKept) {
    EXPECT_EQ(ToldOn(usable_, "2"), "2");
    EXPECT_EQ(ToldOn(usable_, "0"), "0");
}

// The rasteriser makes a thread for each processor that the process may run on, fewer than the machine's
// when it is bound to some of them: those are never raised to eight.
TEST_F(RasteriserThreads, AreLeftToTheRasteriserOnEightProcessorsOrFewer) {
    for (const int processors : {1, 2, 8}) {
        if (CPU_COUNT(&usable_) < processors) continue;
        EXPECT_EQ(ToldOn(FirstOf(usable_, processors), nullptr), std::nullopt) << processors << " processors";
    }
}

TEST_F(RasteriserThreads, AreHeldToEightOnMoreProcessors) {
    if (CPU_COUNT(&usable_) <= 8)
        GTEST_SKIP() << "this machine lets the process run on eight processors or fewer";
    EXPECT_EQ(ToldOn(usable_, nullptr), "8");
}

}  // namespace
}  // namespace engine::gl
