#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/temp_dir.h"
#include "support/log_capture.h"

namespace engine {

/// A headless engine with an empty scene, a seeded random source and a data folder of its own.
/// Files in tests/fixtures read as part of the package.
class EngineTest : public testing::Test {
protected:
    static constexpr double kFrame = 1 / 60.0;

    EngineTest() { Restart(); }

    /// Stops the engine and starts a new one on the same data folder.
    void Restart(const std::string& appVersion = "1.0.0");
    /// Runs frames; requests in flight take no app time.
    void Step(int frames = 1);
    void Wait(double seconds);

    Node& Scene() { return engine->Scene(); }
    /// Loads a template from its text and puts a copy into the scene.
    Node& Spawn(std::string_view xml);

    LogCapture log;
    TempDir dataDir;
    /// False from the next `Restart` on: secrets go to the desktop's keyring, and sounds and pages go out.
    bool headless = true;
    std::unique_ptr<Engine> engine;

private:
    TempDir spawned_;
    int spawnCount_ = 0;
};

}  // namespace engine
