/*
 * Times how long a fresh process takes to its first frame, and holds the child's side of that
 * measurement too. The parent spawns this program with the `first-frame` command and the child's
 * standard output on a pipe; the child sets up a bare window or the app, draws, and writes one
 * newline. The parent's clock stops at that byte, yet it still waits for the exit, since a child
 * that fails afterwards voids the figure.
 */
#include "bench/first_frame.h"

#include <SDL.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "app/app.h"
#include "bench/samples.h"
#include "desktop/host/install_host.h"
#include "engine/core/engine.h"
#include "engine/core/temp_dir.h"
#include "engine/render/renderer.h"

namespace morvelle::bench {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// Written straight to the descriptor, since a buffered stream could hold the byte back until exit
// and add the teardown to the time.
void SayDrawn() {
    const char line = '\n';
    if (write(STDOUT_FILENO, &line, 1) != 1) throw std::runtime_error("cannot tell the first frame");
}

int BareFirstFrame() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
    // The context attributes count only for windows and contexts created after they are set.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) throw std::runtime_error(SDL_GetError());
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) throw std::runtime_error(SDL_GetError());
    SDL_GL_SwapWindow(window);
    SayDrawn();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

int AppFirstFrame(const std::string& server) {
    // Declared before the app, so it is destroyed after it and the directory outlasts its user.
    const engine::TempDir data;
    AppOptions options{.dataDir = data.Path(), .server = server, .headless = true};
    options.installHost = [server](engine::Engine& engine) {
        desktop::InstallHost(engine, {.apiAddress = server});
    };
    App app(options);
    auto& renderer = engine::Use<engine::Renderer>();
    // Comes before the stepping, as the loop below ends only once the renderer has counted a
    // redraw.
    renderer.DrawOffscreen();
    while (renderer.Stats().redraws == 0) app.Engine().Step(1 / 60.0);
    SayDrawn();
    return 0;
}

/// From the spawn to the child's line; the child's exit is not counted.
double SpawnOnce(Starter starter, const std::string& server) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string program = "/proc/self/exe";
    // Holds bare pointers into `server` and into literals, so `server` must live until the spawn.
    std::vector<const char*> arguments{"morvelle-bench", "first-frame",
                                       starter == Starter::App ? "app" : "bare"};
    if (starter == Starter::App) arguments.insert(arguments.end(), {"--server", server.c_str()});
    arguments.push_back(nullptr);
    pid_t child = -1;
    char said = 0;
    const double milliseconds = Time([&] {
        if (posix_spawn(&child, program.c_str(), &actions, nullptr, const_cast<char**>(arguments.data()),
                        environ) != 0)
            throw std::runtime_error("cannot start the child");
        // Without this the read would not see end of file when a child dies silently, and would
        // wait for ever.
        close(pipeEnds[1]);
        // Blocks until the child's byte or its death; zero then marks that nothing was said.
        if (read(pipeEnds[0], &said, 1) != 1) said = 0;
    });
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (said != '\n' || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("a child died before its first frame");
    return milliseconds;
}

}  // namespace

int DrawFirstFrame(Starter starter, const std::string& server) {
    return starter == Starter::App ? AppFirstFrame(server) : BareFirstFrame();
}

double TimeFirstFrame(Starter starter, const std::string& server) {
    // Set in this process, as the spawned child inherits its environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return SpawnOnce(starter, server);
}

}  // namespace morvelle::bench
