#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/files.h"

namespace engine {

/// What the app can ask of the machine it runs on: `Use<Device>()`. The version and the package identifier
/// are in `EngineConfig`. A headless device has the facts written here, and a test may change them.
class Device {
public:
    Device();

    int systemMemoryMegabytes = 4096;
    /// Whether there was a network at the start. The loopback counts, since the server may be local.
    bool networkReachable = true;
    /// The package's signing certificates. A desktop build has none.
    std::vector<Bytes> signatures;

    /// Hands an http or https address to the user's browser. Any other is refused with a line in the log.
    void OpenUrl(const std::string& address);
    /// What `OpenUrl` accepted, oldest first. When headless, that is all that happens.
    std::vector<std::string> openedUrls;
};

}  // namespace engine
