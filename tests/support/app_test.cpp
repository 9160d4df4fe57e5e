#include "support/app_test.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <set>

#include "desktop/host/install_host.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/http.h"
#include "engine/render/renderer.h"
#include "frame/ui_root.h"
#include "server/doll_service_manager.h"
#include "support/shots.h"
#include "support/stop_test.h"

namespace morvelle {

AppTest::AppTest(engine::Vec2 screenSize, std::string channel)
    : screenSize_(screenSize), channel_(std::move(channel)) {
    Start();
}

void AppTest::Start() {
    AppOptions options{.dataDir = ownDataFolder ? std::string() : dataDir.Path(),
                       .server = sandbox.Url(),
                       .appVersion = appVersion,
                       .screenSize = screenSize_,
                       .headless = true};
    options.installHost = [this](engine::Engine& engine) {
        desktop::InstallHost(engine, {.channel = channel_, .apiAddress = sandbox.Url()});
        engine::Random().Seed(1);
    };
    app = std::make_unique<App>(options);
    // Frames are drawn, as in a window, only for the screenshots that a person asked for.
    if (engine::ShotsAsked()) engine::Use<engine::Renderer>().DrawOffscreen();
    driver_ = std::make_unique<drive::Driver>(app->Engine());
    auto& http = engine::Use<engine::Http>();
    // A held request would stop every frame until the client gave up on it.
    http.WaitOnlyWhile([this] { return sandbox.Held() == 0; });
    driver_->KeepRealTimeWhile([this] { return KeepsRealTime(); });
    Wait(0.1);
}

bool AppTest::KeepsRealTime() const {
    if (sandbox.Held() == 0) return false;
    // A request held until the faults are cleared is in flight too, but no real time brings its answer: a
    // test that waits out a screen that it keeps from coming would wait as long in real time. One that the
    // app gave up on is held still, and is in flight no longer.
    std::multiset<std::string> held = sandbox.HeldUntilCleared();
    const std::string server = sandbox.Url() + "/";
    for (const std::string& url : engine::Use<engine::Http>().InFlight()) {
        const std::string path =
            url.starts_with(server) ? url.substr(server.size(), url.find('?') - server.size()) : url;
        const auto heldOne = held.find(path);
        if (heldOne == held.end()) return true;
        held.erase(heldOne);
    }
    return false;
}

void AppTest::Restart() {
    driver_.reset();
    app.reset();
    Start();
}

void AppTest::Run(const std::string& command, std::source_location caller) {
    try {
        driver_->Run(command);
    } catch (const drive::CommandError& error) {
        StopTestAt(caller, command + ": " + error.what());
    }
}

void AppTest::SignIn(std::source_location caller) {
    player = sandbox.AddPlayer();
    SignInAgain(caller);
}

void AppTest::SignInAgain(std::source_location caller) {
    // Shared with the callback, which a late answer may still reach after a failed test has gone on.
    const auto signedIn = std::make_shared<bool>(false);
    DollServiceManager::Instance()->Login(
        player.userId, player.password,
        Callback<const LoginResponse&>::Unowned([signedIn](const LoginResponse&) { *signedIn = true; }));
    for (int frame = 0; frame < 60 && !*signedIn; ++frame) Wait(1 / 60.0);
    if (!*signedIn) StopTestAt(caller, "the sandbox's player was not signed in");
    // The login screen lets the canvas follow the screen's width on its way to the lobby.
    UIRoot::Instance()->MatchWidthOrHeight(0);
}

void AppTest::LoadChargePoints(std::source_location caller) {
    const auto loaded = std::make_shared<bool>(false);
    DollServiceManager::Instance()->ChargePoint(Callback<const std::vector<ChargeItem>&>::Unowned(
        [loaded](const std::vector<ChargeItem>&) { *loaded = true; }));
    for (int frame = 0; frame < 300 && !*loaded; ++frame) Wait(1 / 60.0);
    if (!*loaded) StopTestAt(caller, "the store's packs did not load");
}

DollItem AppTest::Machine(int machineId, std::source_location caller) {
    const auto machines = std::make_shared<std::vector<DollItem>>();
    DollServiceManager::Instance()->DollList(
        0, 100, 0,
        Callback<const std::vector<DollItem>&>::Unowned([machines](const auto& list) { *machines = list; }));
    for (int frame = 0; frame < 120 && machines->empty(); ++frame) Wait(1 / 60.0);
    const auto machine = std::ranges::find(*machines, machineId, &DollItem::id);
    if (machine == machines->end())
        StopTestAt(caller, fmt::format("the sandbox lists no machine {}", machineId));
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
