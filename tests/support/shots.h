#pragma once

#include <string>

namespace engine {

/// Saves a screenshot of the running engine as `<folder>/<name>.png` when the environment variable
/// MORVELLE_SHOTS names a folder, so that a person can look at what a test has shown. Otherwise it does
/// nothing: tests never depend on it.
void SaveShotIfAsked(const std::string& name);

}  // namespace engine
