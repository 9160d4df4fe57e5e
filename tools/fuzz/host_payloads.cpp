/*
 * Runs the whole app headless against a sandbox within the same process and posts fuzzed payloads
 * to its host callbacks. A log sink notes the first fault line, since such an error is logged
 * rather than thrown out to this code. After each payload the app gets time to react and to become
 * idle, and either a stuck overlay or a noted fault becomes a Finding. The app lives on from input
 * to input, so an outcome can depend on the payloads before it.
 */
#include <fmt/format.h>
#include <array>

#include "app/app.h"
#include "desktop/host/install_host.h"
#include "drive/driver.h"
#include "drive/random_player.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/temp_dir.h"
#include "engine/platform/host_port.h"
#include "fuzz/targets.h"
#include "sandbox/sandbox.h"

namespace fuzz {
namespace {

// The first input byte picks an entry by its remainder, so adding or reordering entries changes
// what the saved cases mean.
constexpr std::array kCallbacks = {"Platform2Zenet_OnGetAccountInfo",   "Platform2Zenet_OnGetWXCode",
                                   "Platform2Zenet_OnGetErrorCode",     "Platform2Zenet_OnPaySuccess",
                                   "Platform2Zenet_OnShareSuccess",     "Platform2Zenet_OnAlertResult",
                                   "Platform2Zenet_OnCustomAction",     "Platform2Zenet_OnGetYSDKLoginSucc",
                                   "Platform2Zenet_OnGetYSDKLoginFail", "Platform2Zenet_OnGetYSDKUserInfo"};

/// Frames after each payload, so that what it started (a sign-in, a view) gets going.
constexpr double kSettleSeconds = 0.1;

}  // namespace

struct HostPayloads::Parts {
    std::string escaped;  ///< The first error that escaped a hook or callback since the last payload.
    engine::TempDir dataDir;
    morvelle::sandbox::Sandbox sandbox{{.keepRequests = false}};
    std::unique_ptr<morvelle::App> app;
    std::unique_ptr<drive::Driver> driver;
};

HostPayloads::HostPayloads() : parts_(std::make_unique<Parts>()) {
    // Installed before the app is made, so that faults during its start are noted too. The sink
    // holds a plain pointer to Parts, which is why the destructor has to take it down.
    engine::Log::SetSink([parts = parts_.get()](engine::Log::Level, std::string_view line) {
        if (engine::Log::TellsOfAFault(line) && parts->escaped.empty()) parts->escaped = line;
    });
    morvelle::AppOptions options{
        .dataDir = parts_->dataDir.Path(), .server = parts_->sandbox.Url(), .headless = true};
    options.installHost = [this](engine::Engine& engine) {
        morvelle::desktop::InstallHost(engine, {.apiAddress = parts_->sandbox.Url()});
        // A fixed seed gives each new target the same random sequence, which helps a saved case to
        // replay.
        engine::Random().Seed(1);
    };
    parts_->app = std::make_unique<morvelle::App>(options);
    parts_->driver = std::make_unique<drive::Driver>(parts_->app->Engine());
    parts_->driver->Wait(kSettleSeconds);
}

// The driver goes before the app whose engine it was given. The sink goes last, as the app may
// still log while closing, and Parts is still there to take it.
HostPayloads::~HostPayloads() {
    parts_->driver.reset();
    parts_->app.reset();
    engine::Log::SetSink({});
}

// The first byte is the choice and the rest the payload: byte 12 picks entry 2 of the ten, and a
// single byte posts an empty payload.
void HostPayloads::Run(std::string_view bytes) {
    if (bytes.empty()) return;
    const char* callback = kCallbacks[static_cast<unsigned char>(bytes[0]) % kCallbacks.size()];
    engine::Use<engine::HostPort>().Post("RecvManager", callback, std::string(bytes.substr(1)));
    parts_->driver->Wait(kSettleSeconds);
    // An open host dialog counts as idle here, since it waits for a player and not for the app.
    if (!drive::WaitUntilIdle(*parts_->driver))
        throw Finding(fmt::format("the busy overlay stays up after {}", callback));
    // The exchange empties the note as it is reported, so that the next input is not blamed for
    // it.
    if (!parts_->escaped.empty())
        throw Finding(
            fmt::format("{} let an error escape: {}", callback, std::exchange(parts_->escaped, {})));
}

}  // namespace fuzz
