#pragma once

#include <string>

namespace morvelle::bench {

/// What a child process starts before its first frame.
enum class Starter {
    /// SDL and an OpenGL ES 3 context on a window of the screen's size, presented once.
    Bare,
    /// The app with its scene, against a server, drawing each changed frame as a window would.
    App,
};

/// Starts, draws the first frame, then writes one line to standard output and returns.
int DrawFirstFrame(Starter starter, const std::string& server);

/// The time, in milliseconds, from spawning this program as such a child to its line. The child sees no
/// display, as on a machine without one.
double TimeFirstFrame(Starter starter, const std::string& server);

}  // namespace morvelle::bench
