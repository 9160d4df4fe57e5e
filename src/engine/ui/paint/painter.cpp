/*
 * Walks each canvas's tree and writes its graphics as triangles in screen pixels. `Walk` keeps the
 * inherited axes, tint and clip in one state that it restores after each node, so siblings do not
 * affect each other. A graphic calls back into the painter, where `Select` picks the texture and
 * batch, `Polygon` cuts to the clip and `Emit` appends to the list. `Select` must come before
 * `Emit`, which counts its vertices into the last batch. `PaintCanvases` repeats the whole walk
 * when the atlas overflows.
 */
#include "engine/ui/paint/painter.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

/// Under this, every colour rounds to nothing: a group that fades out would add unseen triangles, and a frame
/// that differs from the last only by them would be drawn again for nothing.
constexpr float kLeastSeenAlpha = 0.5f / 255;
constexpr Pixel kNoColour{};

}  // namespace

Painter::Painter(DrawList& list, Atlas& atlas, Vec2 screenSize) : list_(list), atlas_(atlas) {
    state_.clip = {Vec2(0), screenSize};
}

void Painter::Walk(Node& node, const Box& parentBox) {
    const RectTransform* rect = node.AsRect();
    if (!rect || !node.IsActive()) return;
    const State outer = state_;
    const Box box = rect->BoxWithin(parentBox);
    Enter(*rect, parentBox, box);

    // A node that is faded out, clipped away or scaled to nothing is skipped with all its
    // children, since they inherit that state.
    if (state_.tint.a >= kLeastSeenAlpha && !state_.clip.IsEmpty() && Scale() > 1e-4f) {
        for (const auto& component : node.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic && graphic->IsEnabled()) graphic->Paint(*this, box);
        }
        // The clip narrows only after the node's own graphics are painted, so a mask cuts its
        // children and not itself.
        if (const auto* mask = node.Get<Mask>(); mask && mask->IsEnabled())
            state_.clip = state_.clip.Intersect(ToScreen(box));
        for (int i = 0; i < node.ChildCount(); ++i) Walk(node.Child(i), box);
    }
    state_ = outer;
}

void Painter::Enter(const RectTransform& rect, const Box& parentBox, const Box& box) {
    // The position is in the parent's space, so it must be converted before the axes change.
    const Vec2 origin = ToScreen(rect.PositionWithin(parentBox));
    const Vec3 x = rect.localRotation * Vec3(rect.localScale.x, 0, 0),
               y = rect.localRotation * Vec3(0, rect.localScale.y, 0);
    // Held in a local because the new y axis still needs the old x axis.
    const Vec2 xAxis = state_.xAxis * x.x + state_.yAxis * x.y;
    state_.yAxis = state_.xAxis * y.x + state_.yAxis * y.y;
    state_.xAxis = xAxis;
    state_.origin = origin;
    // Only the root finds zero here; the nodes below inherit its scale.
    if (state_.canvasScale == 0) state_.canvasScale = Scale();

    if (const auto* group = rect.Get<CanvasGroup>()) state_.tint.a *= group->alpha;
    if (const auto* button = rect.Get<Button>()) {
        const float scale = button->ShownScale();
        // Scales about the centre of the box: with the centre at 50 and a scale of 0.9, the origin
        // moves by 5, and 5 + 45 is 50 again. It must run before the axes are scaled.
        state_.origin = ToScreen(box.Center() * (1 - scale));
        state_.xAxis *= scale;
        state_.yAxis *= scale;
        state_.tint = state_.tint * button->ShownTint();
    }
}

Box Painter::ToScreen(const Box& local) const {
    const Vec2 half = local.Size() / 2.f, centre = ToScreen(local.Center());
    // Gives the upright box around a turned one: a square of side 10 turned by 45 degrees reaches
    // about 7.07 each way. A turned mask therefore clips to that larger box.
    const Vec2 reach = glm::abs(state_.xAxis) * half.x + glm::abs(state_.yAxis) * half.y;
    return {centre - reach, centre + reach};
}

bool Painter::IsVisible(const Box& local) const {
    return !local.IsEmpty() && !ToScreen(local).Intersect(state_.clip).IsEmpty();
}

Vec4 Painter::Tinted(Color color) const {
    const Color c = color * state_.tint;
    // Premultiplies: the 1 becomes the opacity and the colours are scaled by it.
    return Vec4(c.r, c.g, c.b, 1) * c.a;
}

Box Painter::Select(const TexturePtr& texture, float magnification) {
    const Box* packed = texture ? atlas_.FindPicture(*texture, magnification) : nullptr;
    const TexturePtr& own = packed ? nullptr : texture;
    const int halvings = own ? Halvings(magnification) : 0;
    // Plain colour and packed pictures both have a null texture here, so they continue one atlas
    // batch. Another texture in between ends it, since the drawing order must hold.
    if (list_.batches.empty() || list_.batches.back().texture != own) {
        list_.batches.push_back({own, own ? own->Stamp() : atlas_.Stamp(), halvings});
    }
    // The copy of a texture serves all of its batch, so the largest showing of it counts.
    int& fewest = list_.batches.back().halvings;
    fewest = std::min(fewest, halvings);
    if (!texture) return {atlas_.White(), atlas_.White()};
    if (packed) return *packed;
    // The first corner is the lower left, so v runs from 1 to 0, except in a render target.
    return texture->IsRenderTarget() ? Box{{0, 0}, {1, 1}} : Box{{0, 1}, {1, 0}};
}

void Painter::Polygon(std::span<const Corner> convex) {
    if (std::ranges::all_of(convex, [this](const Corner& c) { return state_.clip.Contains(c.position); }))
        return Emit(convex);

    // Cut against each side of the clip in turn.
    Contour kept(convex.begin(), convex.end());
    for (int side = 0; side < 4; ++side) {
        // Sides 0 and 1 are the least x and y, 2 and 3 the greatest; depth is positive inside.
        const int axis = side % 2;
        const auto depth = [&](const Corner& c) {
            return side < 2 ? c.position[axis] - state_.clip.min[axis]
                            : state_.clip.max[axis] - c.position[axis];
        };
        const Contour before = std::exchange(kept, {});
        for (size_t i = 0; i < before.size(); ++i) {
            const Corner &a = before[i], &b = before[(i + 1) % before.size()];
            if (depth(a) >= 0) kept.push_back(a);
            if ((depth(a) >= 0) == (depth(b) >= 0)) continue;
            // Depths of 3 and -1 cut the edge at 0.75. One depth is negative and the other is not,
            // so the divisor is never zero.
            const float t = depth(a) / (depth(a) - depth(b));
            kept.push_back({Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t), Lerp(a.color, b.color, t)});
        }
    }
    Emit(kept);
}

void Painter::PlainPolygon(std::span<const Vec2> corners, std::span<const Color> colors) {
    // Both corners returned are the atlas's white point, so the vertex colour shows unchanged.
    const Box uv = Select(nullptr, 1);
    Contour contour;
    contour.reserve(corners.size());
    for (size_t i = 0; i < corners.size(); ++i)
        contour.push_back({ToScreen(corners[i]), uv.min, Tinted(colors[i])});
    Polygon(contour);
}

std::uint8_t Painter::Byte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.f, 1.f) * 255 + 0.5f);
}

void Painter::Emit(std::span<const Corner> convex) {
    const auto vertex = [](const Corner& corner) {
        const Vec4& c = corner.color;
        return DrawList::Vertex{corner.position, corner.uv, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
    };
    // A triangle of no colour at any corner adds nothing to what lies beneath it, as a text that only
    // gives its box a width does.
    for (size_t i = 2; i < convex.size(); ++i) {
        // A fan from the first corner, which is why the outline must be convex: five corners give
        // three triangles, and fewer than three give none.
        const DrawList::Vertex corners[] = {vertex(convex[0]), vertex(convex[i - 1]), vertex(convex[i])};
        if (std::ranges::all_of(corners,
                                [](const DrawList::Vertex& corner) { return corner.color == kNoColour; }))
            continue;
        list_.vertices.insert(list_.vertices.end(), std::begin(corners), std::end(corners));
        list_.batches.back().vertexCount += 3;
    }
}

DrawList PaintCanvases(const std::vector<Canvas*>& canvases, Atlas& atlas, Vec2 screenSize) {
    const auto paint = [&] {
        DrawList list;
        // Each canvas gets a fresh painter and so a fresh state, but the shared list lets a batch
        // run on from one canvas to the next.
        for (Canvas* canvas : canvases) Painter(list, atlas, screenSize).PaintTree(canvas->node());
        return list;
    };
    DrawList list = paint();
    if (!atlas.HasOverflowed()) return list;
    // Either way the atlas is emptied, so the first list's places are stale and everything must be
    // painted again.
    if (!atlas.Grow()) atlas.Clear();
    list = paint();
    // Only what is shown now is in it, and that may need more than one step.
    while (atlas.HasOverflowed() && atlas.Grow()) list = paint();
    return list;
}

}  // namespace engine
