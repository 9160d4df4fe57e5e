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
    /// puts the first-use tips away. With `overTheLobby`, the lobby is opened first and lies beneath it.
    UI_InGame& Open(int machineId, bool overTheLobby = false);
    /// Pays for a play with the start button and waits for the claw's pad.
    void StartPlay();
    /// Taps the start button and lets go of the back key `framesBetween` frames after the finger, as quick
    /// as a player's two thumbs: while the machine is being entered (0) or the play is being paid (1).
    void TapStartThenBack(int framesBetween);
    /// Steers the claw over the doll of the heap that lies nearest to it, with the pad of the front view.
    void AimAtNearestDoll(UI_InGame& screen);
    /// Drops the claw and waits for the result panel with this title. With `shots`, it shoots the drop and
    /// the lift from each camera on the way (see `ShotFromEachCamera`).
    void DropAndWaitFor(const std::string& title, const std::string& shots = {});
    /// Saves what the player sees from the front, side and top cameras as `<name>_<camera>_<screen height>`
    /// when shots are asked for, and turns back to the front. Turning takes a moment, in which the round
    /// goes on.
    void ShotFromEachCamera(const std::string& name);
    /// The reports that the sandbox has received, and how many of them gave this status.
    int Reports() const;
    int ReportsWithStatus(int status) const;
};

}  // namespace morvelle
