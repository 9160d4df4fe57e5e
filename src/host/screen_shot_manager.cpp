/*
 * Renders the hidden share canvas to a PNG file and hands the picture and its path to the caller.
 * CaptureScreen only starts the routine, so the result comes later, through the callback.
 */
#include "host/screen_shot_manager.h"

#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/files.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"

namespace morvelle {

DESCRIBE(ScreenShotManager, FIELDS(screenShotCanvas))

std::string ScreenShotManager::ScreenShotPath() {
    return Engine::Get().config.dataDir + "/ScreenShot.png";
}

void ScreenShotManager::CaptureScreen(Vec2 pixels, OnCaptured callback) {
    StartRoutine(Capture(pixels, std::move(callback)));
}

Routine ScreenShotManager::Capture(Vec2 pixels, OnCaptured callback) {
    screenShotCanvas->SetActive(true);
    // The pages' new pictures and texts take their places in the layout of this frame.
    co_await EndOfFrame();

    // Rounded, not cut off: 749.6 becomes 750, where a plain cast would give 749.
    const int width = static_cast<int>(std::lround(pixels.x));
    const int height = static_cast<int>(std::lround(pixels.y));
    Picture shot = Use<Renderer>().Capture(*screenShotCanvas, width, height);
    const std::string path = ScreenShotPath();
    try {
        // The encoding has to come before the texture below takes the pixels by move.
        WriteFileAtomically(path, shot.EncodePng(false));
    } catch (const std::exception& error) {
        Log::Error("Cannot save the share picture: {}", error.what());
        co_return;
    }
    // Hidden before the callback, so that a capture begun inside it does not have its canvas
    // switched off by this one.
    screenShotCanvas->SetActive(false);
    callback(std::make_shared<Texture>(std::move(shot), false), path);
}

}  // namespace morvelle
