/*
 * Opens the SDL window that the engine draws in and turns what SDL reports into posts to `Input`.
 * `PumpEvents` drains SDL's queue through `Take`, which hands window and key events on to helpers,
 * then lets `FollowFocus` match SDL's text input to the receiver that holds the focus. Positions
 * cross over in both directions: SDL counts points from the upper left, the engine pixels from the
 * lower left.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <fmt/core.h>

#include <string_view>

#include "engine/core/engine.h"
#include "engine/render/context.h"
#include "engine/render/renderer.h"
#include "engine/ui/input.h"

namespace engine {
namespace {

// Keys without an entry give nothing and are dropped by `TakeKey`; their characters arrive as
// typed text instead. Space does both while text input is on.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return std::nullopt;
    }
}

}  // namespace

Window::Window(const std::string& title, int width, int height) {
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // SDL on X11 asks the compositor to step aside for its windows unless this is 0, and reads it
    // when the window is made.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(fmt::format("Cannot open a window: {}", SDL_GetError()));
    // Without a display SDL falls back to drivers that show nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        // A constructor that throws gets no destructor call, so video is shut down here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("There is no display to open a window on (is DISPLAY set?)");
    }
    // SDL picks the window's pixel format from the context attributes, so they must be set before
    // the window is made.
    gl::RequestContextAttributes();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw WindowError(fmt::format("Cannot open a window: {}", SDL_GetError()));
    // SDL can start with text input on; it stays off until `FollowFocus` finds a receiver.
    SDL_StopTextInput();
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Take(event);
    // Runs even when no event came, since the focus or the caret can change without one.
    FollowFocus();
    return !closed_;
}

void Window::Take(const SDL_Event& event) {
    Input& input = Use<Input>();
    switch (event.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_WINDOWEVENT: TakeWindowEvent(event); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                input.Post(Input::PointerDown{ToPixels(event.button.x, event.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                input.Post(Input::PointerUp{ToPixels(event.button.x, event.button.y)});
            break;
        case SDL_MOUSEMOTION: input.Post(Input::PointerMove{ToPixels(event.motion.x, event.motion.y)}); break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // The wheel is posted with the pointer's place, asked for in the same points as the
            // button events.
            SDL_GetMouseState(&x, &y);
            input.Post(Input::Wheel{ToPixels(x, y), Vec2(event.wheel.preciseX, event.wheel.preciseY)});
            break;
        }
        case SDL_KEYDOWN: TakeKey(event, true); break;
        case SDL_KEYUP: TakeKey(event, false); break;
        case SDL_TEXTINPUT: input.Post(Input::Typed{event.text.text}); break;
        case SDL_TEXTEDITING: input.Post(Input::Composing{event.edit.text}); break;
        default: break;
    }
}

void Window::TakeWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
        case SDL_WINDOWEVENT_EXPOSED: Use<Renderer>().Invalidate(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::Get().SetPaused(false); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Engine::Get().SetPaused(true); break;
        default: break;
    }
}

// Repeats are not filtered, so a held key posts `KeyDown` again and again.
void Window::TakeKey(const SDL_Event& event, bool down) {
    Input& input = Use<Input>();
    const SDL_Keycode code = event.key.keysym.sym;
    if (down && code == SDLK_v && (event.key.keysym.mod & KMOD_CTRL)) {
        if (char* pasted = SDL_GetClipboardText()) {
            // A paste arrives as one piece of typed text. SDL gives an empty string when it has
            // none, which is not posted.
            if (*pasted) input.Post(Input::Typed{pasted});
            SDL_free(pasted);
        }
        return;
    }
    const auto key = KeyOf(code);
    if (!key) return;
    if (down)
        input.Post(Input::KeyDown{*key});
    else
        input.Post(Input::KeyUp{*key});
}

// With 800x600 points on 1600x1200 pixels the scale is 2, so the point (100, 50) becomes (200,
// 1100).
Vec2 Window::ToPixels(int x, int y) const {
    const Vec2 scale = PixelsPerPoint();
    return {x * scale.x, PixelSize().y - y * scale.y};
}

Vec2 Window::PixelSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // At least 1 each way, so that scales made from it are never zero and can be divided by.
    return {std::max(width, 1), std::max(height, 1)};
}

Vec2 Window::PixelsPerPoint() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return PixelSize() / Vec2(std::max(width, 1), std::max(height, 1));
}

void Window::UpdateScreenSize() {
    Engine::Get().screenSize = PixelSize();
    Use<Renderer>().Invalidate();
}

void Window::FollowFocus() {
    const TextReceiver* receiver = Use<Input>().Focus();
    if (!receiver) {
        // The exchange calls SDL only when the state changes, not on every pump.
        if (std::exchange(typing_, false)) SDL_StopTextInput();
        return;
    }
    if (!std::exchange(typing_, true)) SDL_StartTextInput();
    // The caret is in pixels from the lower left; the input method wants points from the upper left.
    const Vec2 scale = 1.f / PixelsPerPoint();
    const Box caret = receiver->CaretBox();
    // The box's top edge becomes the rectangle's y: at scale 0.5 and 1200 pixels high, a top of
    // 1100 gives 50. A caret one pixel wide would round down to 0, hence the minimum of 1.
    SDL_Rect rect{int(caret.min.x * scale.x), int((PixelSize().y - caret.max.y) * scale.y),
                  std::max(1, int(caret.Size().x * scale.x)), std::max(1, int(caret.Size().y * scale.y))};
    SDL_SetTextInputRect(&rect);
}

}  // namespace engine
