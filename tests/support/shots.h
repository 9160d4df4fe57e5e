#pragma once

#include <string>

namespace engine {

/// Whether the environment variable MORVELLE_SHOTS names a folder for the screenshots of the tests.
bool ShotsAsked();

/// Saves what the screen of the running engine shows as `<folder>/<name>.png` when MORVELLE_SHOTS names a
/// folder, so that a person can look at what a test has shown. Otherwise it does nothing: tests never depend
/// on it.
void SaveShotIfAsked(const std::string& name);

}  // namespace engine
