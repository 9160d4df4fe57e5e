/*
 * Opens the input as a downloaded bundle, then loads each template it lists, puts a copy into a
 * live scene and runs a few frames. An AssetError is the accepted way to refuse bad data; other
 * exceptions pass through to the caller. One engine serves all inputs of a target object, so each
 * copy is destroyed before the next is made.
 */
#include "engine/assets/bundles/bundle.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/temp_dir.h"
#include "fuzz/targets.h"

namespace fuzz {
namespace {

constexpr double kFrame = 1 / 60.0;
/// Enough for a fixed step, so that bodies and colliders meet the physics world.
constexpr int kFramesEach = 3;

}  // namespace

// The order matters: the engine is given the folder's path while it is built, and is destroyed
// before the folder goes.
struct BundleTemplates::Parts {
    engine::TempDir dataDir;
    engine::Engine engine{{.packageDir = engine::BesideProgram("package"),
                           .dataDir = dataDir.Path(),
                           .appVersion = "1.0.0",
                           .packageId = "fuzz.bundles",
                           .headless = true}};
};

BundleTemplates::BundleTemplates() : parts_(std::make_unique<Parts>()) {}
// Defaulted here, where Parts is complete, as deleting it through the unique_ptr requires.
BundleTemplates::~BundleTemplates() = default;

void BundleTemplates::Run(std::string_view bytes) {
    engine::BundlePtr bundle;
    try {
        bundle = engine::Bundle::Open(engine::Bytes(bytes), "fuzzed", engine::Bundle::Trust::Downloaded);
    } catch (const engine::AssetError&) {
        return;
    }
    engine::Engine& engine = parts_->engine;
    for (const std::string& name : bundle->TemplateNames()) {
        engine::TemplatePtr model;
        try {
            model = bundle->LoadTemplate(name);
        } catch (const engine::AssetError&) {
            // One refused template does not end the run; the bundle's others are still tried.
            continue;
        }
        // A null result is no refusal: the bundle itself listed this name.
        if (!model) throw Finding("a listed template does not load: " + name);
        engine::Node& copy = model->Instantiate(engine.Scene());
        for (int frame = 0; frame < kFramesEach; ++frame) {
            engine.WaitForWorld();
            engine.Step(kFrame);
        }
        copy.DestroyNow();
    }
}

}  // namespace fuzz
