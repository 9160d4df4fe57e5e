#pragma once

#include <string>

#include "play/ingame/ui_in_game.h"
#include "support/app_test.h"

namespace morvelle {

/// The crane screen of a sandbox machine, played by touch as a player would.
class CraneTest : public AppTest {
protected:
    CraneTest() : AppTest() {}
    explicit CraneTest(engine::Vec2 screenSize) : AppTest(screenSize) {}

    /// Signs in and opens the machine's screen as the lobby does, then waits until it may be played and
    /// puts the first-use tips away.
    UI_InGame& Open(int machineId);
    /// Pays for a play with the start button and waits for the claw's pad.
    void StartPlay();
    /// Taps the start button and lets go of the back key `framesBetween` frames after the finger, as quick
    /// as a player's two thumbs: while the machine is being entered (0) or the play is being paid (1).
    void TapStartThenBack(int framesBetween);
    /// Steers the claw over the doll of the heap that lies nearest to it, with the pad of the front view.
    void AimAtNearestDoll(UI_InGame& screen);
    /// Drops the claw and waits for the result panel with this title.
    void DropAndWaitFor(const std::string& title);
    /// The reports that the sandbox has received, and how many of them gave this status.
    int Reports() const;
    int ReportsWithStatus(int status) const;
};

}  // namespace morvelle
