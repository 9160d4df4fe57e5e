// Plays the app from a script on standard input, offscreen, for development and the journey tests.

#include <iostream>
#include <memory>

#include "app/app.h"
#include "desktop/options.h"
#include "drive/driver.h"
#include "drive/sandbox_process.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/temp_dir.h"
#include "engine/render/renderer.h"

namespace {

// Handed to ParseOptions as the description of the program. The commands themselves are read by
// the driver, so a change to them there has to be repeated in this text by hand.
constexpr const char* kAbout =
    "Plays Morvelle offscreen from commands on standard input, one a line:\n"
    "  wait SECONDS | until TARGET | tap TARGET | hold TARGET SECONDS | touch X Y | drag X1 Y1 X2 Y2\n"
    "  type TEXT | back | answer N | host CALLBACK PAYLOAD | shot FILE.png | dump\n"
    "TARGET is a visible node's name or its exact text; pixels count from the upper-left corner.\n"
    "It starts a sandbox server of its own unless --server is given, and a fresh data folder unless\n"
    "--data-dir is.";

// The sink stays in place for the rest of the run. Main installs it before the server and the app
// are made, so that what they log while starting is printed too.
void LogToStandardError() {
    engine::Log::SetSink([](engine::Log::Level level, std::string_view line) {
        // Indexed by the level's numeric value, so the order here must follow that of the enum,
        // with an entry for each level.
        static constexpr const char* kLevels[] = {"info", "warning", "error"};
        std::cerr << kLevels[static_cast<int>(level)] << ": " << line << "\n";
    });
}

// Returns the exit code: 0 once the input ends, 1 at the first command that fails. The commands
// after a failed one are not run, since they were written for a screen that was never reached.
int Play(engine::Engine& engine) {
    // As in a window, so that a shot is what the frames have left on the screen.
    engine.Use<engine::Renderer>().DrawOffscreen();
    drive::Driver driver(engine);
    driver.Wait(0.1);
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        if (line.empty() || line.starts_with('#')) continue;
        try {
            driver.Run(line);
        } catch (const drive::CommandError& error) {
            std::cerr << "morvelle-drive: line " << number << ": " << line << ": " << error.what() << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    morvelle::desktop::Options options;
    // A value here means that the program is to end at once with that exit code, before any server
    // or folder is made.
    if (const auto exit = morvelle::desktop::ParseOptions(argc, argv, kAbout, options)) return *exit;
    try {
        LogToStandardError();
        // Declared before the app, and so destroyed after it: the server outlives the app that
        // talks to it, also when an exception unwinds this block.
        std::unique_ptr<drive::SandboxProcess> sandbox;
        if (options.app.server.empty()) {
            sandbox = std::make_unique<drive::SandboxProcess>();
            options.app.server = sandbox->Address();
        }
        // Kept outside the `if` for the same reason as the server: the folder has to last as long
        // as the app that uses it.
        std::unique_ptr<engine::TempDir> freshData;
        if (options.app.dataDir.empty()) {
            freshData = std::make_unique<engine::TempDir>();
            options.app.dataDir = freshData->Path();
        }
        // Set after the options are parsed, so it holds whatever the command line said.
        options.app.headless = true;
        morvelle::App app(options.app);
        return Play(app.Engine());
    } catch (const std::exception& error) {
        // Code 2 tells a failure to start or run from a failed command, which gives 1. The app,
        // the folder and the server are already gone when this prints.
        std::cerr << "morvelle-drive: " << error.what() << "\n";
        return 2;
    }
}
