#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/app.h"
#include "desktop/host/desktop_host.h"
#include "drive/driver.h"
#include "engine/core/temp_dir.h"
#include "sandbox/sandbox.h"
#include "server/records/catalogue.h"
#include "support/log_capture.h"

namespace morvelle {

/// The whole app, headless, on the desktop host, against a sandbox server in this process. `Run` plays it
/// with the scripted player's commands ("tap 确定", "until 设置", "shot", "dump").
class AppTest : public testing::Test {
protected:
    /// `channel` is the store code that the host reports, empty for the app's own login and pay.
    explicit AppTest(engine::Vec2 screenSize = {540, 960}, std::string channel = {});

    /// Quits the app and starts it again on the same data folder, as at the player's next start.
    void Restart();

    /// One command of the scripted player; a failure fails the test with the command.
    void Run(const std::string& command);
    /// The same, telling whether it went through rather than failing the test.
    bool TryRun(const std::string& command);
    void Wait(double seconds) { driver_->Wait(seconds); }
    /// Lets the held requests go on and waits until the server has them in hand, since the frames do not
    /// wait for answers while a request is held.
    void ReleaseHeld();
    /// Signs a new player of the sandbox in without the login screen.
    void SignIn();
    /// Loads the store's packs as sign-in does, for the screens that price things in them.
    void LoadChargePoints();
    /// The record of one of the sandbox's machines, as the lobby's list gives it.
    DollItem Machine(int machineId);

    desktop::DesktopHost& Host();
    drive::Driver& Driver() { return *driver_; }

    /// The version that the app starts with at the next `Restart`; empty for the build's.
    std::string appVersion;
    engine::LogCapture log;
    engine::TempDir dataDir;
    sandbox::Sandbox sandbox;
    sandbox::Credentials player;
    std::unique_ptr<App> app;

private:
    void Start();

    engine::Vec2 screenSize_;
    std::string channel_;
    std::unique_ptr<drive::Driver> driver_;
};

}  // namespace morvelle
