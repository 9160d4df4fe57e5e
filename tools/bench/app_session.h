#pragma once

#include <string>

namespace morvelle::bench {

/// What one run of the whole app measures; run in a process of its own, so that its memory is its own.
enum class SessionKind {
    /// Nothing is drawn: scrolls the lobby's machine list and times logic, layout and batching.
    LobbyCpu,
    /// Each changed frame is drawn: the lobby's draw calls and idle redraws, a crane round's frames, memory.
    Drawn,
    /// Each changed frame is drawn: the crane screen standing still, then a round's frames and the main
    /// thread's share of them.
    Crane,
    /// Each changed frame is drawn: the capsule screen standing still.
    Capsule,
};

/// Plays the app against the server at `server` and prints its figures as one JSON object on a line. A
/// figure that could not be taken is null, with the reason under "missing".
int RunAppSession(SessionKind kind, const std::string& server);

}  // namespace morvelle::bench
