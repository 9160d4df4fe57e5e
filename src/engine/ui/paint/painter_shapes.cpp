/*
 * Turns boxes, outlines, shadows, texture slices and glyphs into tinted polygons in screen space.
 * Curved shapes go through Trace, which walks the edge at a given growth and opacity, and Band,
 * which fills the strip between two such walks; a soft edge is a strip that fades to zero opacity.
 * Square boxes, slices and glyphs take the shorter way through Quad. Each drawing method drops
 * what is not visible, then calls Select before it adds geometry.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/paint/painter.h"

namespace engine {
namespace {

Fill Plain(Color color, const Box& box) {
    return {color, color, nullptr, box};
}

/// The place of `point` in the box, as fractions.
Vec2 Within(const Box& box, Vec2 point) {
    return glm::clamp((point - box.min) / box.Size(), 0.f, 1.f);
}

Vec2 At(const Box& box, Vec2 fractions) {
    return box.min + box.Size() * fractions;
}

}  // namespace

void Painter::Shape(const RoundedBox& shape, const Fill& fill) {
    if (!IsVisible(shape.box) || (fill.top.a <= 0 && fill.bottom.a <= 0)) return;
    // Screen pixels per texture pixel: a 100 pixel texture placed over 50 units at scale 2 gives
    // 1. The larger axis decides.
    const Vec2 magnification =
        fill.texture ? fill.placement.Size() * Scale() / fill.texture->Size() : Vec2(1);
    const Box uv = Select(fill.texture, std::max(magnification.x, magnification.y));
    if (shape.radius == Vec4(0)) {
        const Box part{At(uv, Within(fill.placement, shape.box.min)),
                       At(uv, Within(fill.placement, shape.box.max))};
        // Taken before the quad is added, because Cover records where in the vertex list this quad
        // begins.
        const size_t first = list_.vertices.size();
        Quad(shape.box, part, fill.top, fill.bottom);
        if (!fill.texture || fill.texture->IsOpaque()) Cover(shape.box, first, fill);
        return;
    }
    // The edge fades over one pixel centred on the true outline. At scale 2 that is from 0.25
    // units inside to 0.25 outside.
    const float halfPixel = 0.5f / Scale();
    const Contour solid = Trace(shape, -halfPixel, fill, uv, 1);
    Polygon(solid);
    Band(solid, Trace(shape, halfPixel, fill, uv, 0));
}

void Painter::Outline(const RoundedBox& shape, float width, Color color) {
    if (!IsVisible(shape.box)) return;
    const Box uv = Select(nullptr, 1);
    const Fill fill = Plain(color, shape.box);
    const float halfPixel = 0.5f / Scale();
    const Contour inner = Trace(shape, halfPixel - width, fill, uv, 1),
                  outer = Trace(shape, -halfPixel, fill, uv, 1);
    Band(Trace(shape, -halfPixel - width, fill, uv, 0), inner);
    Band(inner, outer);
    Band(outer, Trace(shape, halfPixel, fill, uv, 0));
}

void Painter::Shadow(const RoundedBox& shape, float blur, Color color) {
    if (shape.box.IsEmpty() || !IsVisible(shape.box.Grown(blur))) return;
    const Box uv = Select(nullptr, 1);
    const Fill fill = Plain(color, shape.box);
    // At least one pixel wide. A blur of 8 then gives full colour up to 4 inside the edge, 0.3 at
    // 2 outside and nothing at 8.
    blur = std::max(blur, 1 / Scale());
    // Two straight ramps pass for the tail of a bell curve.
    const Contour core = Trace(shape, -blur / 2, fill, uv, 1), knee = Trace(shape, blur / 4, fill, uv, 0.3f);
    Polygon(core);
    Band(core, knee);
    Band(knee, Trace(shape, blur, fill, uv, 0));
}

void Painter::Slice(const Box& box, const TexturePtr& texture, const Box& source, Color color) {
    if (!IsVisible(box)) return;
    const Box uv = Select(texture, Scale());
    Quad(box, {At(uv, source.min), At(uv, source.max)}, color, color);
}

void Painter::Glyph(char32_t character, bool bold, float fontSize, Vec2 pen, Color color) {
    if (!IsVisible(Box{pen, pen}.Grown(1.5f * fontSize))) return;
    // A text that is being scaled stretches the glyphs of a nearby size instead of making new ones each
    // frame.
    const float stretch = Scale() / state_.canvasScale;
    // The stretch is rounded to a whole factor of at least 1. Font size 20 at canvas scale 2 asks
    // for 40 pixels while the stretch is 1.3, and for 80 once it reaches 1.5.
    const Atlas::Glyph* glyph =
        atlas_.FindGlyph(character, bold, fontSize * state_.canvasScale * std::max(1.f, std::round(stretch)));
    if (!glyph || glyph->box.IsEmpty()) return;

    Box box{pen + glyph->box.min * fontSize, pen + glyph->box.max * fontSize};
    if (state_.xAxis == Vec2(state_.canvasScale, 0) && state_.yAxis == Vec2(0, state_.canvasScale)) {
        // At rest, each pixel of the glyph lands on one of the screen.
        const Vec2 corner = glm::round(ToScreen(pen)) + glm::round(glyph->box.min * fontSize * Scale());
        // Back to units, since Quad applies ToScreen again. The size is rounded apart from the
        // corner, so the glyph is as many pixels wide wherever it stands.
        box.min = (corner - state_.origin) / Scale();
        box.max = box.min + glm::round(glyph->box.Size() * fontSize * Scale()) / Scale();
    }
    if (glyph->colored) color = Color{}.WithAlpha(color.a);
    Select(nullptr, 1);
    Quad(box, glyph->uv, color, color);
}

// The number of points depends on the shape and the scale but not on `grow`, so walks of one shape
// pair up point by point, as Band needs.
Painter::Contour Painter::Trace(const RoundedBox& shape, float grow, const Fill& fill, const Box& uv,
                                float opacity) const {
    constexpr float kQuarter = std::numbers::pi_v<float> / 2;
    constexpr Vec2 kOutward[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    const Vec2 half = glm::max(shape.box.Size() / 2.f + grow, Vec2(0));
    const Vec4 top = Tinted(fill.top) * opacity, bottom = Tinted(fill.bottom) * opacity;

    Contour contour;
    for (int corner = 0; corner < 4; ++corner) {
        // No corner takes more than half the shorter side: a box of 100 by 40 allows a radius of
        // 20.
        const float given =
            std::clamp(shape.radius[corner], 0.f, std::min(shape.box.Size().x, shape.box.Size().y) / 2);
        // Rounder corners get more points: a radius of 16 pixels gives 5 steps. A sharp corner
        // still gets 2.
        const int steps = static_cast<int>(std::clamp(std::sqrt(given * Scale()) * 1.3f, 2.f, 20.f));
        const float radius = std::max(given + grow, 0.f);
        const Vec2 centre = shape.box.Center() + kOutward[corner] * (half - radius);
        for (int step = 0; step <= steps; ++step) {
            // Corner 0 runs from pi to pi/2, from the left side to the top, and the others follow
            // clockwise with y pointing up.
            const float angle = kQuarter * (2 - corner - static_cast<float>(step) / steps);
            const Vec2 point = centre + radius * Vec2(std::cos(angle), std::sin(angle));
            contour.push_back({ToScreen(point), At(uv, Within(fill.placement, point)),
                               Lerp(bottom, top, Within(shape.box, point).y)});
        }
    }
    return contour;
}

// Both walks must have the same number of points. The last point joins up with the first again.
void Painter::Band(const Contour& inner, const Contour& outer) {
    for (size_t i = 0; i < inner.size(); ++i) {
        const size_t next = (i + 1) % inner.size();
        const Corner quad[] = {inner[i], outer[i], outer[next], inner[next]};
        Polygon(quad);
    }
}

void Painter::Cover(const Box& box, size_t firstVertex, const Fill& fill) {
    const auto opaque = [this](Color color) { return Byte(Tinted(color).a) == 255; };
    // A turned box covers no upright rectangle of the screen that is worth finding.
    if (state_.xAxis.y != 0 || state_.yAxis.x != 0 || !opaque(fill.top) || !opaque(fill.bottom)) return;
    // A pixel is covered when its centre lies inside, and one whose centre an edge may pass through is not
    // taken for covered.
    constexpr float kMargin = 1e-3f;
    const Box shown = ToScreen(box).Intersect(state_.clip);
    // From `low` up to but not including `high`. An edge at 10 starts at pixel 10; an edge at 10.5
    // runs through that pixel's centre, so it starts at 11.
    const glm::ivec2 low(glm::floor(shown.min - 0.5f + kMargin) + 1.f),
        high(glm::ceil(shown.max - 0.5f - kMargin));
    if (low.x < high.x && low.y < high.y) list_.covers.push_back({low, high, firstVertex});
}

void Painter::Quad(const Box& box, const Box& uv, Color top, Color bottom) {
    const Corner quad[] = {{ToScreen(box.min), uv.min, Tinted(bottom)},
                           {ToScreen(Vec2(box.min.x, box.max.y)), {uv.min.x, uv.max.y}, Tinted(top)},
                           {ToScreen(box.max), uv.max, Tinted(top)},
                           {ToScreen(Vec2(box.max.x, box.min.y)), {uv.max.x, uv.min.y}, Tinted(bottom)}};
    Polygon(quad);
}

}  // namespace engine
