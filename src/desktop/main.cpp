// The game in a window on the desktop.

#include <SDL.h>

#include <chrono>
#include <iostream>
#include <thread>
#include <utility>

#include "app/app.h"
#include "desktop/options.h"
#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

/// A stall, such as a dragged window, is not played back as one long frame.
constexpr double kLongestFrame = 0.1;

void Play(engine::Engine& engine, engine::Window& window) {
    engine::Renderer& renderer = engine::Use<engine::Renderer>();
    renderer.OverlapFrames(true);
    auto last = Clock::now();
    while (window.PumpEvents() && !engine.IsQuitRequested()) {
        const auto start = Clock::now();
        engine.Step(std::min(std::chrono::duration<double>(start - last).count(), kLongestFrame));
        last = start;
        const auto period = std::chrono::duration<double>(1.0 / std::max(engine.targetFrameRate, 1));
        const auto due = start + std::chrono::duration_cast<Clock::duration>(period);
        // A frame with time to spare is shown at once; a late one as the next is drawn.
        if (Clock::now() < due) renderer.FinishFrame();
        std::this_thread::sleep_until(due);
    }
}

}  // namespace

int main(int argc, char** argv) {
    morvelle::desktop::Options options;
    if (const auto exit =
            morvelle::desktop::ParseOptions(argc, argv, "Morvelle, the claw-crane game", options))
        return *exit;
    try {
        // Before the window, so that a second game on the folder shows nothing but why it stops.
        morvelle::DataFolderLock lock(morvelle::DataDirOf(options.app));
        const auto size = options.app.screenSize;
        engine::Window window("Morvelle", static_cast<int>(size.x), static_cast<int>(size.y));
        options.app.screenSize = window.PixelSize();
        morvelle::App app(options.app, std::move(lock));
        engine::Use<engine::Renderer>().Attach(window);
        Play(app.Engine(), window);
    } catch (const morvelle::DataFolderInUse& error) {
        std::cerr << "morvelle: " << error.what() << "\n";
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Morvelle", error.what(), nullptr);
        return 3;
    } catch (const engine::WindowError& error) {
        std::cerr << "morvelle: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "morvelle: " << error.what() << "\n";
        return 2;
    }
    SDL_Quit();
    return 0;
}
