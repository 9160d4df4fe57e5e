#pragma once

#include <optional>
#include <string>

#include "app/app.h"

namespace morvelle::desktop {

/// What the game and the scripted player take on their command lines.
struct Options {
    morvelle::AppOptions app;
    std::string channel;  ///< Empty: the desktop host's own default.
    std::string server;   ///< As given, before a default server is chosen.
};

/// Reads the command line, and has the app run on the desktop host. The options must outlive the app. Gives
/// the exit code when the program should stop at once (after --help, or a bad option, which it explains on
/// standard error).
std::optional<int> ParseOptions(int argc, char** argv, const std::string& about, Options& options);

}  // namespace morvelle::desktop
