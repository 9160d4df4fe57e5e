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

    /// Where the screen must be drawn again to show a list: where the UI changed, and where it shows what the
    /// passes drew again of their targets.
    struct Changed {
        std::vector<gl::PixelRect> rects;  ///< About all of it, merged.
        std::vector<gl::PixelRect> parts;  ///< Where the screen shows what the passes drew again.
        gl::UiChanges ui;

        std::int64_t Area() const {
            std::int64_t area = 0;
            for (const gl::PixelRect& rect : rects) area += rect.Area();
            return area;
        }
        /// Of the pixels that can have changed, about: the parts, and the triangles that changed.
        std::int64_t MaskedArea() const {
            auto masked = static_cast<std::int64_t>(ui.area);
            for (const gl::PixelRect& part : parts) masked += part.Area();
            return masked;
        }
        /// Whether the changes lie thin over their rectangles, as the edges of a large turning shape do, so
        /// that drawing within a mask of them spares most of those pixels.
        bool AreThin(Vec2 size) const {
            const std::int64_t area = Area();
            return area >= gl::Whole(size).Area() / kLeastMaskedShare && MaskedArea() * kThinness < area;
        }
    };
    /// A mask pays for itself over rectangles of at least this share of the screen, where the changes cover
    /// less than this share of them.
    static constexpr int kLeastMaskedShare = 8;
    static constexpr std::int64_t kThinness = 2;

    /// Draws into the bound framebuffer, within the rectangles alone, each with only the triangles that can
    /// show there; where the stencil holds 1 alone, when `masked`.
    void Draw(const DrawList& list, Vec2 size, std::span<const gl::PixelRect> within, bool masked = false) {
        Prepare(size);
        glEnable(GL_SCISSOR_TEST);
        stats.redrawnTriangles = 0;
        for (const gl::PixelRect& rect : within) {
            Scissor(rect);
            DrawList shown = gl::TrianglesWithin(list, rect, size);
            stats.redrawnTriangles += static_cast<std::int64_t>(shown.vertices.size() / 3);
            if (masked) {
                // A clear would pass the mask by.
                shown = Joined(Plain(Corners(rect), {0, 0, 0, 255}), shown);
            } else {
                glClear(GL_COLOR_BUFFER_BIT);
            }
            drawer->Draw(shown, size, *textures);
        }
        glDisable(GL_SCISSOR_TEST);
    }

    /// Draws within the rectangles of the changes, which lie thin over them, only where the changed
    /// triangles or the parts lie: the pixels that can have changed. The bound framebuffer has a stencil.
    void DrawMasked(const DrawList& list, Vec2 size, const Changed& changed) {
        Prepare(size);
        glEnable(GL_SCISSOR_TEST);
        // The depth beside the stencil, which nothing reads, is cleared with it: the two clear at once.
        glDepthMask(GL_TRUE);
        for (const auto& [rects, value] : {std::pair{&changed.rects, 0}, std::pair{&changed.parts, 1}}) {
            glClearStencil(value);
            for (const gl::PixelRect& rect : *rects) {
                Scissor(rect);
                glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            }
        }
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        drawer->Draw(Plain(changed.ui.corners, {255, 255, 255, 255}), size, *textures);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_EQUAL, 1, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        Draw(list, size, changed.rects, true);
        glDisable(GL_STENCIL_TEST);
    }

    /// Triangles of one colour, drawn from the atlas's white.
    DrawList Plain(const std::vector<Vec2>& corners, Pixel color) const {
        DrawList plain;
        plain.batches.push_back({nullptr, atlas.Stamp(), 0, static_cast<int>(corners.size())});
        for (const Vec2& corner : corners) plain.vertices.push_back({corner, atlas.White(), color});
        return plain;
    }

    static DrawList Joined(DrawList first, const DrawList& then) {
        first.vertices.insert(first.vertices.end(), then.vertices.begin(), then.vertices.end());
        first.batches.insert(first.batches.end(), then.batches.begin(), then.batches.end());
        return first;
    }

    static std::vector<Vec2> Corners(const gl::PixelRect& rect) {
        const Vec2 low(rect.low), high(rect.high);
        return {low, {high.x, low.y}, high, low, high, {low.x, high.y}};
    }

    static void Scissor(const gl::PixelRect& rect) {
        const glm::ivec2 extent = rect.high - rect.low;
        glScissor(rect.low.x, rect.low.y, extent.x, extent.y);
    }

    /// Binds the kept picture of the screen; false when it is new and holds nothing yet. It takes a stencil
    /// once one is wanted, and keeps it from then on.
    bool BindScreen(Vec2 size, bool stencil = false) {
        // Like a window's surface, it has no depth buffer until a mask is wanted: most screens never do.
        const bool fresh = !screen || screen->Size() != size || (stencil && !screen->HasDepth());
        if (fresh) {
            const bool depth = stencil || (screen && screen->HasDepth());
            screen = Texture::RenderTarget(static_cast<int>(size.x), static_cast<int>(size.y), depth);
        }
        textures->DrawInto(screen);
        return !fresh;
    }

    Changed Changes(const DrawList& list, const gl::DrawnParts& parts, Vec2 size) const {
        DrawList compared = list;
        Changed changed;
        changed.parts = gl::ShownParts(shown, compared, parts, size);
        changed.ui = gl::ChangedUi(shown, compared, size);
        changed.rects = changed.parts;
        std::ranges::copy(changed.ui.rects, std::back_inserter(changed.rects));
        changed.rects = gl::Merged(std::move(changed.rects), size, false);
        return changed;
    }

    /// Draws where `list` differs from what the screen shows, and shows it. False when no pixel differs.
    bool Redraw(const DrawList& list, const gl::DrawnParts& parts, Vec2 size) {
        const bool kept = BindScreen(size) && !invalid;
        const Changed changed = kept ? Changes(list, parts, size) : Changed{{gl::Whole(size)}, {}, {}};
        if (changed.rects.empty()) return false;
        const bool thin = kept && changed.AreThin(size);
        // The stencil is made on the first need, and that frame is drawn whole.
        if (thin && BindScreen(size, true)) {
            DrawMasked(list, size, changed);
            stats.redrawnPixels = changed.MaskedArea();
        } else {
            const std::vector<gl::PixelRect> rects =
                thin ? std::vector{gl::Whole(size)} : gl::Merged(changed.rects, size);
            Draw(list, size, rects);
            stats.redrawnPixels = 0;
            for (const gl::PixelRect& rect : rects) stats.redrawnPixels += rect.Area();
        }
        // What a drawing of the whole list takes, however little of it was drawn.
        stats.uiDrawCalls = static_cast<int>(std::ranges::count_if(
            list.batches, [](const DrawList::Batch& batch) { return batch.vertexCount > 0; }));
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
