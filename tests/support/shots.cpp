#include "support/shots.h"

#include <cstdlib>

#include "drive/screen.h"
#include "engine/core/files.h"

namespace engine {
namespace {

const char* ShotsFolder() {
    const char* folder = std::getenv("MORVELLE_SHOTS");
    return folder && *folder ? folder : nullptr;
}

}  // namespace

bool ShotsAsked() {
    return ShotsFolder() != nullptr;
}

void SaveShotIfAsked(const std::string& name) {
    if (!ShotsAsked()) return;
    const Picture shot = drive::ShownScreen();
    WriteFileAtomically(std::string(ShotsFolder()) + "/" + name + ".png",
                        shot.EncodePng(/*withAlpha=*/false));
}

}  // namespace engine
