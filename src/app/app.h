#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/data_folder_lock.h"
#include "engine/core/date_time.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
}

namespace morvelle {

/// How one run of the app is set up; what is left empty comes from the build.
struct AppOptions {
    std::string dataDir;                ///< Empty: the XDG data folder.
    std::string server;                 ///< Replaces all four base addresses.
    std::string appVersion;             ///< Empty: the build's version.
    engine::Vec2 screenSize{540, 960};  ///< In pixels.
    bool headless = false;              ///< No sound, no keyring, nothing opened outside the app.
    std::optional<engine::DateTime> calendarStart;
    /// Runs once the engine is made and before the scene loads, whose managers ask the host for the channel
    /// as they are made.
    std::function<void(engine::Engine&)> installHost;
};

/// "$XDG_DATA_HOME/morvelle", else "~/.local/share/morvelle".
std::string DefaultDataDir();
/// The folder that a run with these options keeps its files in.
std::string DataDirOf(const AppOptions& options);

/// One run of the app: the engine with the build's settings and the scene.
class App {
public:
    /// Throws `DataFolderInUse` when another run plays on the data folder.
    explicit App(const AppOptions& options);
    /// With the data folder's lock taken already, before the window opened.
    App(const AppOptions& options, DataFolderLock lock);
    ~App();

    engine::Engine& Engine() const { return *engine_; }

private:
    DataFolderLock lock_;  ///< Outlives the engine, which writes into the folder to the end.
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace morvelle
