#include "app/app.h"

#include <malloc.h>
#include <sys/stat.h>

#include <cstdlib>

#include "app/build_settings.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"

namespace morvelle {

std::string DefaultDataDir() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/morvelle";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/morvelle";
}

namespace {

/// The app's own folder is the player's alone, also when an earlier version made it open to others, which
/// closes to them what that version left inside. A folder given on the command line is the player's choice,
/// and only the folders made in it are closed.
std::string PrivateDefaultDataDir() {
    const std::string folder = DefaultDataDir();
    if (!engine::MakePrivateFolder(folder)) chmod(folder.c_str(), 0700);
    return folder;
}

}  // namespace

std::string DataDirOf(const AppOptions& options) {
    return options.dataDir.empty() ? PrivateDefaultDataDir() : options.dataDir;
}

App::App(const AppOptions& options) : App(options, DataFolderLock(DataDirOf(options))) {}

App::App(const AppOptions& options, DataFolderLock lock) : lock_(std::move(lock)) {
    // Blocks of 2 MB and more, such as decoded pictures and the rasteriser's copies of them, are mapped on
    // their own and go back to the system when freed. Left to itself, the allocator raises that bound to the
    // largest block freed so far, and whether a later picture then lands in the heap, and stays resident
    // there, depends on the order of frees.
    mallopt(M_MMAP_THRESHOLD, 2 << 20);
    const BuildSettings built;
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{
        .packageDir = engine::BesideProgram("package"),
        .dataDir = DataDirOf(options),
        .appVersion = options.appVersion.empty() ? built.appVersion : options.appVersion,
        .packageId = "com.morvelle.crane",
        .headless = options.headless,
        .calendarStart = options.calendarStart,
    });
    engine_->screenSize = options.screenSize;
    if (!options.server.empty()) Settings().UseServer(options.server);
    if (options.installHost) options.installHost(*engine_);
    engine::Template::Load(engine::Resources(), "Scene")->Instantiate(engine_->Scene());
}

App::~App() = default;

}  // namespace morvelle
