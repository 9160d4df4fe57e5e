#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "drive/driver.h"

namespace drive {

/// Longer than any request may take, so that an overlay still up then will never come down.
inline constexpr double kMostBusySeconds = 40;

/// Runs frames until the busy overlay is down or a host dialog waits for the player; false when the overlay
/// is still up after that much app time.
bool WaitUntilIdle(Driver& driver, double mostSeconds = kMostBusySeconds);

/// Plays the app at random, as a restless player would: it touches what can be seen, drags, presses back,
/// types, waits, and hands the host's callbacks payloads that are real, damaged or made up. Each action is
/// a line of the scripted player, so that a finding replays as a script.
class RandomPlayer {
public:
    RandomPlayer(engine::Engine& engine, Driver& driver, std::uint64_t seed);

    /// Picks the next action and runs it. A command that no longer fits the screen is harmless and skipped.
    std::string Step();

private:
    std::string PickAction();
    std::string TouchSomething();
    std::string DragSomewhere();
    std::string HostCallback();
    std::string RandomText(int mostLength);
    int Below(int end) { return std::uniform_int_distribution<int>(0, end - 1)(random_); }

    engine::Engine& engine_;
    Driver& driver_;
    std::mt19937_64 random_;
};

}  // namespace drive
