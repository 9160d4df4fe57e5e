#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The app's window on the desktop. It turns the mouse, the keyboard and the input method into `Input`
/// events, sizes the screen, and pauses the app while it is not in front.
class Window {
public:
    /// Throws `WindowError` when there is no display.
    Window(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;

    /// Hands what happened since the last call to the engine; false once the player closed the window.
    bool PumpEvents();
    SDL_Window* Native() const { return window_; }
    /// The size of what is drawn, which exceeds the size in points on a dense screen.
    Vec2 PixelSize() const;

private:
    void Take(const SDL_Event& event);
    void TakeWindowEvent(const SDL_Event& event);
    void TakeKey(const SDL_Event& event, bool down);
    /// From window points, y down, to pixels from the lower-left corner.
    Vec2 ToPixels(int x, int y) const;
    Vec2 PixelsPerPoint() const;
    void UpdateScreenSize();
    /// Keeps the input method's window beside the caret of whatever has the keyboard.
    void FollowFocus();

    SDL_Window* window_ = nullptr;
    bool closed_ = false;
    bool typing_ = false;
};

}  // namespace engine
