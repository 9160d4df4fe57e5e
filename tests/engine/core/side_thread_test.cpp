/*
 * Runs small tasks on a SideThread and checks that Wait hands back what a task threw, once, and
 * that Start throws while another task is unfinished.
 */
#include "engine/core/side_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace engine {
namespace {

TEST(SideThreadTest, RunsEachTaskBesideTheCallerAndHandsBackWhatItThrew) {
    SideThread side;
    const std::thread::id caller = std::this_thread::get_id();
    for (int task = 0; task < 3; ++task) {
        std::thread::id ranOn;
        side.Start([&] { ranOn = std::this_thread::get_id(); });
        side.Wait();
        EXPECT_NE(ranOn, caller) << "task " << task;
    }
    side.Start([] { throw std::runtime_error("lost"); });
    EXPECT_THROW(side.Wait(), std::runtime_error);
    side.Start([] {});
    EXPECT_NO_THROW(side.Wait()) << "what was thrown is handed back once";
}

TEST(SideThreadTest, RefusesASecondTaskWhileOneRuns) {
    SideThread side;
    std::atomic<bool> release = false;
    side.Start([&] {
        while (!release) std::this_thread::yield();
    });
    // The first task spins until release is set, so it cannot have ended here. Waiting before the
    // release would hang.
    EXPECT_THROW(side.Start([] {}), std::logic_error);
    release = true;
    side.Wait();
}

}  // namespace
}  // namespace engine
