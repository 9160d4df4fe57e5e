#include "support/shots.h"

#include <cstdlib>

#include "engine/core/files.h"
#include "engine/render/renderer.h"

namespace engine {

void SaveShotIfAsked(const std::string& name) {
    const char* folder = std::getenv("MORVELLE_SHOTS");
    if (!folder || !*folder) return;
    const Picture shot = Use<Renderer>().Screenshot();
    WriteFileAtomically(std::string(folder) + "/" + name + ".png", shot.EncodePng(/*withAlpha=*/false));
}

}  // namespace engine
