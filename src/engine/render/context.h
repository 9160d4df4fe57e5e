#pragma once

struct SDL_Window;

namespace engine::gl {

/// An OpenGL ES 3 context on a window, or on a hidden surface of the offscreen video driver when there is
/// none, as tools and tests have it.
class Context {
public:
    /// Throws when no context can be made.
    explicit Context(SDL_Window* window);
    ~Context();
    Context(const Context&) = delete;

    void MakeCurrent() const;
    /// Shows what was drawn, on a window; on the hidden surface it waits until the frame is drawn, as a
    /// window does.
    void Present() const;
    bool IsHidden() const { return ownsSurface_; }

private:
    SDL_Window* surface_;
    void* context_ = nullptr;
    bool ownsSurface_ = false;
};

/// What a window must ask for before it is made, so that its surface suits the context, and the threads the
/// rasteriser may use.
void RequestContextAttributes();

}  // namespace engine::gl
