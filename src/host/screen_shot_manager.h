#pragma once

#include "engine/assets/texture.h"
#include "frame/singleton.h"

namespace engine {
class Canvas;
}

namespace morvelle {

/// Turns the share canvas, which is never on the screen, into the picture file that a share kit sends.
class ScreenShotManager : public Pattern::Singleton<ScreenShotManager> {
    COMPONENT(ScreenShotManager, Component)
public:
    using OnCaptured = Callback<const TexturePtr&, const std::string&>;

    /// Holds the share pages. It is hidden except during a capture.
    Handle<Canvas> screenShotCanvas;

    /// Draws the canvas at `pixels` once its pages have laid themselves out, at the end of this frame, and
    /// saves it without alpha as "ScreenShot.png" in the data folder, over the last one. `callback` then gets
    /// the picture and the file's path; a file that cannot be written ends the capture without it.
    void CaptureScreen(Vec2 pixels, OnCaptured callback);

    static std::string ScreenShotPath();

private:
    Routine Capture(Vec2 pixels, OnCaptured callback);
};

}  // namespace morvelle
