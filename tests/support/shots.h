#pragma once

#include <string>

#include "engine/assets/picture.h"

namespace engine {

/// Whether the environment variable MORVELLE_SHOTS names a folder for the screenshots of the tests.
bool ShotsAsked();

/// Saves what the screen of the running engine shows as `<folder>/<name>.png` when MORVELLE_SHOTS names a
/// folder, so that a person can look at what a test has shown. Otherwise it does nothing: tests never depend
/// on it.
void SaveShotIfAsked(const std::string& name);

/// Compares the picture with the one kept in the fixtures under that name, which it must match to the eye:
/// at 40 decibels and more of peak signal over noise, which cannot be told apart. With MORVELLE_SHOTS set,
/// the picture is saved there too, to be looked at or kept.
void ExpectLooksAsKept(const Picture& picture, const std::string& name);

}  // namespace engine
