/*
 * Builds the engine that a test runs on and drives it in fixed frames. Restart replaces the engine
 * but keeps the data folder, and adds the folder into which Spawn writes its templates; Wait turns
 * seconds into Step frames.
 */
#include "support/engine_test.h"

#include <cmath>

#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/core/random.h"

namespace engine {

void EngineTest::Restart(const std::string& appVersion) {
    // Without this the new engine would be built while the old one still holds the same data
    // folder.
    engine.reset();
    engine = std::make_unique<Engine>(EngineConfig{.packageDir = BesideProgram("package"),
                                                   .dataDir = dataDir.Path(),
                                                   .appVersion = appVersion,
                                                   .packageId = "test.package",
                                                   .headless = headless});
    Random().Seed(1);
    Resources().folders.push_back(BesideProgram("fixtures"));
    Resources().folders.push_back(spawned_.Path());
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine->WaitForWorld();
        engine->Step(kFrame);
    }
}

void EngineTest::Wait(double seconds) {
    // Rounded, because a quotient just under 12 for 0.2 s would lose a frame if cut.
    Step(static_cast<int>(std::lround(seconds / kFrame)));
}

Node& EngineTest::Spawn(std::string_view xml) {
    const std::string file = fmt::format("spawn{}.xml", ++spawnCount_);
    WriteFileAtomically(spawned_.Path() + "/" + file, xml);
    return Template::LoadFile(Resources(), file)->Instantiate(Scene());
}

}  // namespace engine
