#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <source_location>

#include "app/app.h"
#include "desktop/host/desktop_host.h"
#include "drive/driver.h"
#include "engine/core/temp_dir.h"
#include "server/records/catalogue.h"
#include "support/log_capture.h"
#include "support/test_sandbox.h"

namespace morvelle {

/// The whole app, headless, on the desktop host, against a sandbox server in this process. `Run` plays it
/// with the scripted player's commands ("tap 确定", "until 设置", "shot", "dump").
class AppTest : public testing::Test {
protected:
    /// `channel` is the store code that the host reports, empty for the app's own login and pay.
    explicit AppTest(engine::Vec2 screenSize = {540, 960}, std::string channel = {});

    /// Quits the app and starts it again on the same data folder, as at the player's next start.
    void Restart();

    /// One command of the scripted player. A failure fails the test at the caller's line, with the command,
    /// and ends the test there.
    void Run(const std::string& command, std::source_location caller = std::source_location::current());
    /// The same, telling whether it went through rather than failing the test.
    bool TryRun(const std::string& command);
    void Wait(double seconds) { driver_->Wait(seconds); }
    /// The same as `sandbox.ClearFaults()`, which lets the held requests go on and waits until the server has
    /// them in hand.
    void ReleaseHeld(std::source_location caller = std::source_location::current()) {
        sandbox.ClearFaults(caller);
    }

    // The helpers below end the test at the caller's line when they fail, as `Run` does.

    /// Signs a new player of the sandbox in without the login screen.
    void SignIn(std::source_location caller = std::source_location::current());
    /// Signs the same player in again, as after a logout or a `Restart`.
    void SignInAgain(std::source_location caller = std::source_location::current());
    /// Loads the store's packs as sign-in does, for the screens that price things in them.
    void LoadChargePoints(std::source_location caller = std::source_location::current());
    /// The record of one of the sandbox's machines, as the lobby's list gives it.
    DollItem Machine(int machineId, std::source_location caller = std::source_location::current());

    /// Whether the frames last their app time in real time as well: while the sandbox holds a request back,
    /// frames wait for no answer, so an answer that is on its way, neither held nor delayed for ever, would
    /// otherwise come far later in app time than in a window.
    bool KeepsRealTime() const;

    desktop::DesktopHost& Host();
    drive::Driver& Driver() { return *driver_; }

    /// The version that the app starts with at the next `Restart`; empty for the build's.
    std::string appVersion;
    /// Whether the app starts at the next `Restart` in its own folder of the data home, rather than in
    /// `dataDir`.
    bool ownDataFolder = false;
    engine::LogCapture log;
    engine::TempDir dataDir;
    TestSandbox sandbox;
    sandbox::Credentials player;
    std::unique_ptr<App> app;

private:
    void Start();

    engine::Vec2 screenSize_;
    std::string channel_;
    std::unique_ptr<drive::Driver> driver_;
};

}  // namespace morvelle
