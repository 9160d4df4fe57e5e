#pragma once

#include <cstdint>
#include <string>

namespace morvelle {

/// What is fixed when the app is built; see cmake/settings.cmake. A new one holds the build's values, and
/// needs no engine. This header depends on nothing, so any layer may read it.
struct BuildSettings {
    BuildSettings();

    /// Moves every address to one server, as `--server` does.
    void UseServer(std::string address);

    // Bases have no trailing slash.
    std::string apiAddress;
    std::string resourceAddress;
    std::string testApiAddress;
    std::string testResourceAddress;
    std::string avatarHost;

    std::string defaultSharePicture;
    std::string storePage;

    std::string aesKey;  ///< 16 raw bytes.
    std::string aesIv;   ///< 16 raw bytes.
    std::uint8_t scrambleByte;

    std::string analyticsId;
    std::string noticeLine;
    std::string appVersion;  ///< What the engine is started with; ask `EngineConfig` for this run's version.
};

/// This run's settings. Change them before the scene loads.
BuildSettings& Settings();

}  // namespace morvelle
