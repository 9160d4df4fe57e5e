#include "engine/render/renderer.h"

#include <algorithm>
#include <optional>
#include <span>

#include "engine/platform/window.h"
#include "engine/render/context.h"
#include "engine/render/gl.h"
#include "engine/render/target_parts.h"
#include "engine/render/ui_changes.h"
#include "engine/render/ui_drawer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/paint/painter.h"

namespace engine {

struct Renderer::State {
    Window* window = nullptr;
    bool drawsFrames = false;  ///< With a window, or when asked to.
    /// What the screen shows, kept from frame to frame so that only what changed need be drawn again.
    TexturePtr screen;
    std::unique_ptr<gl::Context> context;
    std::unique_ptr<gl::TextureStore> textures;
    std::unique_ptr<gl::UiDrawer> drawer;
    Atlas atlas;
    std::vector<Handle<Component>> passes;
    DrawList shown;  ///< What the window shows now.
    /// What the passes drew again in part since the last frame was painted.
    gl::DrawnParts drawnParts;
    /// A frame painted and not yet drawn on the screen, with what the passes drew again in part before it.
    struct Painted {
        DrawList list;
        gl::DrawnParts drawnParts;
        Vec2 size;
    };
    std::optional<Painted> unfinished;
    bool overlapsFrames = false;
    bool invalid = true;
    Statistics stats;

    void Start() {
        if (context) return context->MakeCurrent();
        context = std::make_unique<gl::Context>(window ? window->Native() : nullptr);
        context->MakeCurrent();
        textures = std::make_unique<gl::TextureStore>();
        drawer = std::make_unique<gl::UiDrawer>();
    }

    std::vector<RenderPass*> ActivePasses() {
        std::erase_if(passes, [](const Handle<Component>& pass) { return !pass; });
        std::vector<RenderPass*> active;
        for (const auto& pass : passes) {
            if (pass->IsActiveAndEnabled()) active.push_back(&dynamic_cast<RenderPass&>(*pass));
        }
        return active;
    }

    void RunPasses() {
        for (RenderPass* pass : ActivePasses()) {
            pass->Prepare(*textures);
            pass->Render(*textures);
        }
    }

    /// Runs the passes, and finishes the frame left unfinished before the one pass draws what it prepared,
    /// so that its shadows and changes are found while the rasteriser draws the last frame's scene, and the
    /// screen shows that scene before the pass draws over it. Several passes, which may show one another's
    /// pictures, are run after the frame is finished.
    void RunPassesOverFinishing() {
        const std::vector<RenderPass*> active = ActivePasses();
        if (active.size() == 1) active.front()->Prepare(*textures);
        FinishFrame();
        if (active.size() == 1) return active.front()->Render(*textures);
        RunPasses();
    }

    /// Draws on the screen the frame painted last, if it is not yet.
    void FinishFrame() {
        if (!unfinished) return;
        Painted painted = std::move(*std::exchange(unfinished, std::nullopt));
        if (painted.list == shown && !invalid) return;
        if (Redraw(painted.list, painted.drawnParts, painted.size)) ++stats.redraws;
        shown = std::move(painted.list);
        invalid = false;
        textures->Sweep();
    }

    /// Readies a drawing into the bound framebuffer of that size.
    void Prepare(Vec2 size) {
        drawer->Upload(atlas);
        glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
        glClearColor(0, 0, 0, 1);
    }

    /// Draws into the bound framebuffer, within the rectangles alone, each with only the triangles that can
    /// show there.
    void Draw(const DrawList& list, Vec2 size, std::span<const gl::PixelRect> within) {
        Prepare(size);
        glEnable(GL_SCISSOR_TEST);
        stats.redrawnTriangles = 0;
        for (const gl::PixelRect& rect : within) {
            const glm::ivec2 extent = rect.high - rect.low;
            glScissor(rect.low.x, rect.low.y, extent.x, extent.y);
            glClear(GL_COLOR_BUFFER_BIT);
            const DrawList shown = gl::TrianglesWithin(list, rect, size);
            drawer->Draw(shown, size, *textures);
            stats.redrawnTriangles += static_cast<std::int64_t>(shown.vertices.size() / 3);
        }
        glDisable(GL_SCISSOR_TEST);
    }

    /// Binds the kept picture of the screen; false when it is new and holds nothing yet.
    bool BindScreen(Vec2 size) {
        // Like a window's surface, it has no depth buffer: the UI needs none.
        const bool fresh = !screen || screen->Size() != size;
        if (fresh) screen = Texture::RenderTarget(static_cast<int>(size.x), static_cast<int>(size.y), false);
        textures->DrawInto(screen);
        return !fresh;
    }

    /// Where the screen must be drawn again to show `list`: where the UI changed, and where it shows what
    /// the passes drew again of their targets.
    std::vector<gl::PixelRect> Changes(const DrawList& list, const gl::DrawnParts& parts, Vec2 size) const {
        DrawList compared = list;
        std::vector<gl::PixelRect> changed = gl::ShownParts(shown, compared, parts, size);
        std::ranges::copy(gl::ChangedUiPixels(shown, compared, size), std::back_inserter(changed));
        return gl::Merged(std::move(changed), size);
    }

    /// Draws where `list` differs from what the screen shows, and shows it. False when no pixel differs.
    bool Redraw(const DrawList& list, const gl::DrawnParts& parts, Vec2 size) {
        const bool kept = BindScreen(size) && !invalid;
        const std::vector<gl::PixelRect> changed =
            kept ? Changes(list, parts, size) : std::vector{gl::Whole(size)};
        if (changed.empty()) return false;
        Draw(list, size, changed);
        // What a drawing of the whole list takes, however little of it was drawn.
        stats.uiDrawCalls = static_cast<int>(std::ranges::count_if(
            list.batches, [](const DrawList::Batch& batch) { return batch.vertexCount > 0; }));
        stats.redrawnPixels = 0;
        for (const gl::PixelRect& rect : changed) stats.redrawnPixels += rect.Area();
        Present(size);
        return true;
    }

    /// A window's back buffer holds nothing from one frame to the next, so the kept picture is copied there
    /// whole.
    void Present(Vec2 size) {
        if (window) {
            const auto width = static_cast<GLint>(size.x), height = static_cast<GLint>(size.y);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        context->Present();
    }

    /// Draws all of the list into a fresh texture of that size and reads it.
    Picture DrawOffscreen(const DrawList& list, Vec2 size) {
        const TexturePtr target =
            Texture::RenderTarget(static_cast<int>(size.x), static_cast<int>(size.y), false);
        textures->DrawInto(target);
        Prepare(size);
        glClear(GL_COLOR_BUFFER_BIT);
        drawer->Draw(list, size, *textures);
        Picture picture = gl::ReadPixels(static_cast<int>(size.x), static_cast<int>(size.y));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return picture;
    }
};

Renderer::Renderer() : state_(std::make_unique<State>()) {}

Renderer::~Renderer() {
    if (!state_->context) return;
    state_->context->MakeCurrent();
    state_->drawer.reset();
    state_->textures.reset();
}

void Renderer::Attach(Window& window) {
    if (state_->context) throw std::logic_error("attach the window before anything is drawn");
    state_->window = &window;
    state_->drawsFrames = true;
}

void Renderer::DrawOffscreen() {
    state_->drawsFrames = true;
}

void Renderer::AddPass(Component& pass) {
    if (!dynamic_cast<RenderPass*>(&pass)) throw std::logic_error("a component that is no render pass");
    state_->passes.emplace_back(&pass);
}

gl::TextureStore& Renderer::Context() {
    state_->Start();
    return *state_->textures;
}

void Renderer::NoteDrawnPart(const Texture& target, std::uint64_t from, std::vector<gl::PixelRect> pixels) {
    state_->drawnParts[&target] = {from, target.Stamp(), std::move(pixels)};
}

void Renderer::Invalidate() {
    state_->invalid = true;
}

const Renderer::Statistics& Renderer::Stats() const {
    return state_->stats;
}

void Renderer::OverlapFrames(bool overlap) {
    state_->overlapsFrames = overlap;
}

void Renderer::FinishFrame() {
    if (!state_->unfinished) return;
    state_->Start();
    state_->FinishFrame();
}

void Renderer::OnDraw() {
    // Without a window nothing is seen, so nothing is drawn unless asked for.
    if (!state_->drawsFrames) return;
    State& state = *state_;
    state.Start();
    const Vec2 size = Engine::Get().screenSize;
    state.RunPassesOverFinishing();
    state.unfinished = State::Painted{PaintCanvases(Canvas::OnScreen(), state.atlas, size),
                                      std::move(state.drawnParts), size};
    state.stats.atlasRows = state.atlas.Height();
    state.drawnParts.clear();
    if (!state.overlapsFrames) state.FinishFrame();
    // Also on a still screen, which may have covered others' pictures a moment ago.
    state.textures->LetGoUnshown(state.shown, Time().now);
}

Picture Renderer::Screenshot() {
    State& state = *state_;
    state.Start();
    FinishFrame();
    state.RunPasses();
    const Vec2 size = Engine::Get().screenSize;
    return state.DrawOffscreen(PaintCanvases(Canvas::OnScreen(), state.atlas, size), size);
}

Picture Renderer::Capture(Canvas& canvas, int width, int height) {
    State& state = *state_;
    state.Start();
    FinishFrame();
    state.RunPasses();
    const Vec2 size(width, height);
    canvas.FitTo(size);
    LayOut(canvas.node());
    Picture picture = state.DrawOffscreen(PaintCanvases({&canvas}, state.atlas, size), size);
    canvas.FitTo(Engine::Get().screenSize);
    return picture;
}

Picture Renderer::ShownPicture() {
    State& state = *state_;
    FinishFrame();
    if (!state.screen) return {};
    state.Start();
    state.textures->DrawInto(state.screen);
    Picture picture = gl::ReadPixels(state.screen->Pixels().width, state.screen->Pixels().height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return picture;
}

Picture Renderer::ReadBack(const TexturePtr& target) {
    State& state = *state_;
    state.Start();
    FinishFrame();
    state.RunPasses();
    state.textures->DrawInto(target);
    Picture picture = gl::ReadPixels(target->Pixels().width, target->Pixels().height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return picture;
}

}  // namespace engine
