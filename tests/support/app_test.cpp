#include "support/app_test.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "desktop/host/install_host.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/http.h"
#include "frame/ui_root.h"
#include "server/doll_service_manager.h"

namespace morvelle {

AppTest::AppTest(engine::Vec2 screenSize, std::string channel)
    : screenSize_(screenSize), channel_(std::move(channel)) {
    Start();
}

void AppTest::Start() {
    AppOptions options{.dataDir = dataDir.Path(),
                       .server = sandbox.Url(),
                       .appVersion = appVersion,
                       .screenSize = screenSize_,
                       .headless = true};
    options.installHost = [this](engine::Engine& engine) {
        desktop::InstallHost(engine, {.channel = channel_, .apiAddress = sandbox.Url()});
        engine::Random().Seed(1);
    };
    app = std::make_unique<App>(options);
    driver_ = std::make_unique<drive::Driver>(app->Engine());
    // A held request would stop every frame until the client gave up on it.
    engine::Use<engine::Http>().WaitOnlyWhile([this] { return sandbox.Held() == 0; });
    Wait(0.1);
}

void AppTest::Restart() {
    driver_.reset();
    app.reset();
    Start();
}

void AppTest::Run(const std::string& command) {
    try {
        driver_->Run(command);
    } catch (const drive::CommandError& error) {
        FAIL() << command << ": " << error.what();
    }
}

void AppTest::SignIn() {
    player = sandbox.AddPlayer();
    bool signedIn = false;
    DollServiceManager::Instance()->Login(
        player.userId, player.password,
        Callback<const LoginResponse&>::Unowned([&](const LoginResponse&) { signedIn = true; }));
    for (int frame = 0; frame < 60 && !signedIn; ++frame) {
        Wait(1 / 60.0);
        // While the sandbox holds a request, frames do not wait for answers, so a busy machine could let the
        // frames run out before the login's answer comes: give it real time as well.
        if (!signedIn && sandbox.Held() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(signedIn);
    // The login screen lets the canvas follow the screen's width on its way to the lobby.
    UIRoot::Instance()->MatchWidthOrHeight(0);
}

void AppTest::ReleaseHeld() {
    sandbox.ClearFaults();
    for (int waited = 0; waited < 5000 && sandbox.Held() > 0; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(sandbox.Held(), 0);
}

void AppTest::LoadChargePoints() {
    bool loaded = false;
    DollServiceManager::Instance()->ChargePoint(Callback<const std::vector<ChargeItem>&>::Unowned(
        [&](const std::vector<ChargeItem>&) { loaded = true; }));
    for (int frame = 0; frame < 300 && !loaded; ++frame) Wait(1 / 60.0);
    ASSERT_TRUE(loaded);
}

DollItem AppTest::Machine(int machineId) {
    std::vector<DollItem> machines;
    DollServiceManager::Instance()->DollList(
        0, 100, 0,
        Callback<const std::vector<DollItem>&>::Unowned([&](const auto& list) { machines = list; }));
    for (int frame = 0; frame < 120 && machines.empty(); ++frame) Wait(1 / 60.0);
    const auto machine = std::ranges::find(machines, machineId, &DollItem::id);
    if (machine == machines.end()) {
        ADD_FAILURE() << "The sandbox lists no machine " << machineId;
        return {};
    }
    return *machine;
}

bool AppTest::TryRun(const std::string& command) {
    try {
        driver_->Run(command);
        return true;
    } catch (const drive::CommandError&) {
        return false;
    }
}

desktop::DesktopHost& AppTest::Host() {
    return engine::Use<desktop::DesktopHost>();
}

}  // namespace morvelle
