#pragma once

#include "engine/assets/texture.h"
#include "engine/core/engine.h"
#include "engine/render/pixel_rect.h"

namespace engine {

namespace gl {
class TextureStore;
}
class Canvas;
class Window;

/// Draws into a render target ahead of the UI, as a camera does. Enabled components of this kind are found by
/// `Renderer::AddPass`.
class RenderPass {
public:
    /// The work that needs nothing of the screen's last frame, such as a scene's shadow map, which the
    /// renderer may run before it has finished that frame.
    virtual void Prepare(gl::TextureStore&) {}
    /// Calls `MarkChanged` on its target if it drew, and skips the work when nothing has changed.
    virtual void Render(gl::TextureStore& textures) = 0;

protected:
    ~RenderPass() = default;
};

/// Draws the canvases. With a window it does so in every frame in which the picture changed; without, only on
/// request, on a hidden surface that is made when first needed.
class Renderer : public System {
public:
    struct Statistics {
        std::int64_t redraws = 0;
        int uiDrawCalls = 0;  ///< Of one drawing of the last redraw's list.
        /// Of the last redraw, which draws only where the picture changed: its rectangles, or about the
        /// pixels of the mask that it draws within.
        std::int64_t redrawnPixels = 0;
        /// Handed to the rasteriser by the last redraw, which leaves out what cannot show where it draws.
        std::int64_t redrawnTriangles = 0;
        int atlasRows = 0;  ///< Of the atlas of glyphs and small pictures.
    };

    Renderer();
    ~Renderer() override;

    /// The window must outlive the engine.
    void Attach(Window& window);
    /// Draws each changed frame as for a window, into a hidden framebuffer, as benchmarks and tests want.
    void DrawOffscreen();
    /// Runs a component that is a `RenderPass` before every drawing, while it is enabled.
    void AddPass(Component& pass);
    /// Makes the graphics context current and returns its textures. Whatever owns OpenGL objects must call
    /// this before it is made, and must be gone before the renderer is.
    gl::TextureStore& Context();

    /// Tells that a pass drew its target again only within those pixels, counted from its lower left, since
    /// the target held what its stamp `from` stands for: the screen then shows the target again only where
    /// it shows those pixels. Called after `MarkChanged`.
    void NoteDrawnPart(const Texture& target, std::uint64_t from, std::vector<gl::PixelRect> pixels);

    /// Has the next frame drawn even if nothing changed, as after the window was uncovered.
    void Invalidate();
    /// Lets each frame be drawn on the screen only as the next frame is drawn, once the scene's pass has
    /// prepared its work, so that the rasteriser draws the scene while the main thread steps the next frame.
    /// A loop with time to spare before its next frame calls `FinishFrame` before it waits.
    void OverlapFrames(bool overlap);
    /// Draws on the screen and shows the frame painted last, if it is not yet.
    void FinishFrame();
    const Statistics& Stats() const;

    Picture Screenshot();
    /// Lays one canvas out at that size and draws it alone.
    Picture Capture(Canvas& canvas, int width, int height);
    /// What the frames drawn so far have left on the screen; empty before the first.
    Picture ShownPicture();
    /// Runs the passes and reads a render target back.
    Picture ReadBack(const TexturePtr& target);

    void OnDraw() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
