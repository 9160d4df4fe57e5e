#include "engine/platform/web_view_system.h"

#include <SDL.h>
#include <dlfcn.h>

#include <filesystem>

#include "engine/core/log.h"

namespace engine {
namespace {

/// The module lies beside the program.
std::string ModulePath() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (program.parent_path() / web_module::kFileName).string();
}

}  // namespace

const web_module::Api* WebViews::Module() {
    if (std::exchange(tried_, true)) return api_;
    const std::string path = ModulePath();
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        Log::Error("The web view cannot load {}: {}", path, dlerror());
        return nullptr;
    }
    const auto entry = reinterpret_cast<web_module::EntryPoint>(dlsym(library, web_module::kEntryPoint));
    const web_module::Api* api = entry ? entry() : nullptr;
    if (!api || api->version != web_module::kVersion) {
        Log::Error("{} is not a web engine module of this build", path);
        return nullptr;
    }
    // Kept loaded for the rest of the run: the browser engine's threads live on after its last page.
    api_ = api;
    return api_;
}

void WebViews::OnBeginFrame() {
    if (api_) Pump(false);
}

void WebViews::WaitForWorld() {
    while (api_ && api_->busy()) Pump(true);
}

void WebViews::Pump(bool wait) const {
    // The toolkit may make a context of its own current while it draws a page.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    api_->pump(wait);
    if (!context) return;
    // SDL skips a switch to the context that it believes current, so it is let go first.
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_MakeCurrent(window, context);
}

}  // namespace engine
