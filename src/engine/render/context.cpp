#include "engine/render/context.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/core.h>
#include <sched.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine::gl {
namespace {

/// The software rasteriser draws a crane frame no sooner on more threads than this: its median and its 99th
/// percentile were alike on eight and on fifteen, while four made the slow frames 2 ms slower. Every thread
/// beyond them still wakes for each redraw and spends its time there, which a screen at rest pays for: the
/// capsule machine's turning rays cost a third of a core on fifteen threads and a quarter on eight.
constexpr unsigned kMostRasteriserThreads = 8;

/// The processors that the process may run on, as many as the rasteriser makes threads by default (none on
/// one): fewer than the machine has when a container or `taskset` binds the process to some of them.
unsigned UsableProcessors() {
    cpu_set_t usable;
    if (sched_getaffinity(0, sizeof usable, &usable) != 0) return std::thread::hardware_concurrency();
    return static_cast<unsigned>(CPU_COUNT(&usable));
}

/// Holds the rasteriser to its most useful threads, and never raises it above its own count, unless the
/// environment already says how many. It is read when the driver first loads, before the first window or
/// context is made.
void LimitRasteriserThreads() {
    if (UsableProcessors() <= kMostRasteriserThreads) return;
    setenv("LP_NUM_THREADS", std::to_string(kMostRasteriserThreads).c_str(), 0);
}

}  // namespace

void RequestContextAttributes() {
    LimitRasteriserThreads();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

Context::Context(SDL_Window* window) : surface_(window) {
    if (!surface_) {
        // The offscreen driver needs no display. A program with a window has its driver already.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
                throw std::runtime_error(fmt::format("no offscreen video: {}", SDL_GetError()));
        }
        RequestContextAttributes();
        // Keeps the driver loaded to the end, as it is in a windowed program, so that what it never frees
        // can be told from our own leaks.
        SDL_GL_LoadLibrary(nullptr);
        surface_ = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!surface_) throw std::runtime_error(fmt::format("no hidden surface: {}", SDL_GetError()));
        ownsSurface_ = true;
    }
    context_ = SDL_GL_CreateContext(surface_);
    if (!context_) {
        const std::string reason = SDL_GetError();
        if (ownsSurface_) SDL_DestroyWindow(surface_);
        throw std::runtime_error(fmt::format("no OpenGL ES 3 context: {}", reason));
    }
    // Presenting waits for nobody: the loop paces itself.
    SDL_GL_SetSwapInterval(0);
}

Context::~Context() {
    SDL_GL_DeleteContext(context_);
    if (ownsSurface_) SDL_DestroyWindow(surface_);
}

void Context::MakeCurrent() const {
    SDL_GL_MakeCurrent(surface_, context_);
}

void Context::Present() const {
    if (!ownsSurface_) return SDL_GL_SwapWindow(surface_);
    // A window's swap on the software rasteriser waits until the frame is drawn. Without that wait the
    // frames queue up in the rasteriser, each holding its binned triangles, and the memory grows with the
    // backlog.
    glFinish();
}

}  // namespace engine::gl
