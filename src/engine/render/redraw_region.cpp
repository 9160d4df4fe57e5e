#include "engine/render/redraw_region.h"

#include <array>
#include <limits>
#include <optional>
#include <span>

#include "engine/render/box_clip.h"

namespace engine::gl {
namespace {

/// How far, in pixels or texels, a corner may move and the item still count as standing where it was drawn.
constexpr float kStillReach = 0.2f;
/// Up to this many triangles a surface is cut where shadows cross it; past it, its box stands for it.
constexpr size_t kMostCutTriangles = 64;

using Corners = std::array<Vec3, 8>;
using Box = std::pair<Vec3, Vec3>;  ///< Its low and high corners.

Corners BoxCorners(Vec3 low, Vec3 high) {
    Corners corners;
    for (size_t i = 0; i < 8; ++i)
        corners[i] = Vec3(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z);
    return corners;
}

/// The item's mesh box, in the world.
Corners WorldCorners(const DrawItem& item) {
    const auto& [low, high] = item.mesh->Bounds();
    Corners corners = BoxCorners(low, high);
    for (Vec3& corner : corners) corner = Vec3(item.world * Vec4(corner, 1));
    return corners;
}

bool CastsShadow(const DrawItem& item) {
    return item.castsShadow && !item.look.IsSeeThrough();
}

/// The box in the light's clip space that holds the corners; x and y widened by `margin`.
Box LightBox(const Corners& corners, const Mat4& light, float margin) {
    Vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (const Vec3& corner : corners) {
        const Vec3 clip = Vec3(light * Vec4(corner, 1));
        low = glm::min(low, clip);
        high = glm::max(high, clip);
    }
    return {low - Vec3(margin, margin, 0), high + Vec3(margin, margin, 0)};
}

/// The space in which the item's shadow may fall, in the light's clip space: its box stretched down the light
/// to the far end of the shadow map's reach, and widened by the blur of the shadow's edge.
Box ShadowColumn(const DrawItem& item, const Lighting& lighting, int mapSide) {
    const Mat4& light = lighting.shadowViewProjection;
    Box column = LightBox(WorldCorners(item), light, (lighting.shadowSoftness + 2) * 2 / float(mapSide));
    const Vec3 at(item.world[3]);
    if ((light * Vec4(at - lighting.towardKey, 1)).z > (light * Vec4(at, 1)).z)
        column.second.z = 1;
    else
        column.first.z = -1;
    return column;
}

std::optional<Box> Overlap(const Box& a, const Box& b) {
    const Box both{glm::max(a.first, b.first), glm::min(a.second, b.second)};
    if (glm::any(glm::greaterThan(both.first, both.second))) return std::nullopt;
    return both;
}

/// The corners of a box of the light's clip space, in the world.
Corners LightBoxInWorld(const Box& lightBox, const Mat4& toWorld) {
    Corners corners = BoxCorners(lightBox.first, lightBox.second);
    for (Vec3& corner : corners) {
        const Vec4 world = toWorld * Vec4(corner, 1);
        corner = Vec3(world) / world.w;
    }
    return corners;
}

/// A surface that shadows may fall on, in the light's clip space.
class Receiver {
public:
    Receiver(const DrawItem& item, const Mat4& light)
        : item_(item), light_(light), box_(LightBox(WorldCorners(item), light, 0)) {}

    /// The points in the world that bound where the column crosses the surface, whose boxes overlap in
    /// `slice`: the corners of the slice for a detailed surface, the parts of the triangles within the column
    /// for a simple one, which is far tighter for a large flat one.
    std::vector<Vec3> Crossed(const Box& column, const Box& slice, const Mat4& toWorld) const {
        if (item_.mesh->Indices().size() > kMostCutTriangles * 3) {
            const Corners corners = LightBoxInWorld(slice, toWorld);
            return {corners.begin(), corners.end()};
        }
        const std::vector<Vec3>& lit = Lit();
        std::vector<Vec3> points, polygon;
        const auto& indices = item_.mesh->Indices();
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            polygon = {lit[indices[i]], lit[indices[i + 1]], lit[indices[i + 2]]};
            ClipToBox(polygon, column.first, column.second);
            for (const Vec3& point : polygon) {
                const Vec4 world = toWorld * Vec4(point, 1);
                points.push_back(Vec3(world) / world.w);
            }
        }
        return points;
    }

    const Box& Bounds() const { return box_; }

private:
    /// Its vertices in the light's clip space, found once a column first crosses it: most surfaces meet
    /// none.
    const std::vector<Vec3>& Lit() const {
        if (lit_.empty()) {
            const Mat4 toLight = light_ * item_.world;
            for (const Vertex& vertex : item_.mesh->Vertices())
                lit_.push_back(Vec3(toLight * Vec4(vertex.position, 1)));
        }
        return lit_;
    }

    const DrawItem& item_;
    const Mat4& light_;
    Box box_;
    mutable std::vector<Vec3> lit_;
};

/// The pixels the corners cover, one more all round for rounding; all of them when a corner lies behind the
/// eye, none when there are no corners.
PixelRect Covered(std::span<const Vec3> corners, const Mat4& viewProjection, Vec2 size) {
    if (corners.empty()) return {};
    Vec2 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (const Vec3& corner : corners) {
        const Vec4 clip = viewProjection * Vec4(corner, 1);
        if (clip.w < 1e-3f) return Whole(size);
        const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * size;
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    const glm::ivec2 most(size);
    return {glm::clamp(glm::ivec2(glm::floor(low)) - 1, glm::ivec2(0), most),
            glm::clamp(glm::ivec2(glm::ceil(high)) + 1, glm::ivec2(0), most)};
}

bool SameView(const SceneFrame& a, const SceneFrame& b) {
    return a.viewProjection == b.viewProjection && a.eye == b.eye && a.clear == b.clear &&
           a.lighting == b.lighting && a.items.size() == b.items.size();
}

/// The farthest that a corner moves between the two placements, in units of `scale` after `projection`; a
/// corner behind the eye counts as a move as far as can be.
float FarthestMove(const Corners& from, const Corners& to, const Mat4& projection, Vec2 scale) {
    float farthest = 0;
    for (size_t i = 0; i < from.size(); ++i) {
        const Vec4 a = projection * Vec4(from[i], 1), b = projection * Vec4(to[i], 1);
        if (a.w < 1e-3f || b.w < 1e-3f) return std::numeric_limits<float>::max();
        const Vec2 move = (Vec2(b) / b.w - Vec2(a) / a.w) * 0.5f * scale;
        farthest = std::max(farthest, std::max(std::abs(move.x), std::abs(move.y)));
    }
    return farthest;
}

/// Whether the item moved from where `shown` drew it by less than can be seen, in the picture and in the
/// shadow that it casts.
bool StandsStill(const DrawItem& shown, const DrawItem& item, const SceneFrame& frame, Vec2 size,
                 int mapSide) {
    if (shown.mesh != item.mesh || shown.look != item.look || shown.castsShadow != item.castsShadow)
        return false;
    const Corners from = WorldCorners(shown), to = WorldCorners(item);
    if (FarthestMove(from, to, frame.viewProjection, size) >= kStillReach) return false;
    if (!CastsShadow(item) || !frame.lighting.shadows) return true;
    return FarthestMove(from, to, frame.lighting.shadowViewProjection, Vec2(mapSide)) < kStillReach;
}

}  // namespace

PixelRect CoveredBy(const DrawItem& item, const Mat4& viewProjection, Vec2 size) {
    return Covered(WorldCorners(item), viewProjection, size);
}

PixelRect MappedBy(const DrawItem& item, const Lighting& lighting, int mapSide) {
    const float margin = (lighting.shadowSoftness + 2) * 2 / float(mapSide);
    const auto [low, high] = LightBox(WorldCorners(item), lighting.shadowViewProjection, margin);
    const Vec2 size(mapSide);
    const Vec2 from = (Vec2(low) * 0.5f + 0.5f) * size, to = (Vec2(high) * 0.5f + 0.5f) * size;
    return {glm::clamp(glm::ivec2(glm::floor(from)) - 1, glm::ivec2(0), glm::ivec2(mapSide)),
            glm::clamp(glm::ivec2(glm::ceil(to)) + 1, glm::ivec2(0), glm::ivec2(mapSide))};
}

PixelRect ChangedTexels(const SceneFrame& shown, const SceneFrame& frame, int mapSide) {
    const Vec2 size(mapSide);
    if (shown.lighting != frame.lighting || shown.items.size() != frame.items.size()) return Whole(size);
    if (!frame.lighting.shadows) return {};
    const Lighting& lighting = frame.lighting;
    PixelRect changed;
    for (size_t i = 0; i < frame.items.size(); ++i) {
        if (shown.items[i] == frame.items[i]) continue;
        for (const DrawItem* item : {&shown.items[i], &frame.items[i]}) {
            if (CastsShadow(*item)) changed.Add(MappedBy(*item, lighting, mapSide));
        }
    }
    return changed;
}

void HoldStill(const SceneFrame& shown, SceneFrame& frame, Vec2 size, int mapSide) {
    if (!SameView(shown, frame)) return;
    for (size_t i = 0; i < frame.items.size(); ++i) {
        DrawItem& item = frame.items[i];
        if (item.world != shown.items[i].world && StandsStill(shown.items[i], item, frame, size, mapSide))
            item.world = shown.items[i].world;
    }
}

std::vector<PixelRect> ChangedPixels(const SceneFrame& shown, const SceneFrame& frame, Vec2 size,
                                     int mapSide) {
    if (!SameView(shown, frame)) return {Whole(size)};
    std::vector<PixelRect> changed;
    std::vector<Box> columns;
    for (size_t i = 0; i < frame.items.size(); ++i) {
        if (shown.items[i] == frame.items[i]) continue;
        for (const DrawItem* item : {&shown.items[i], &frame.items[i]}) {
            changed.push_back(CoveredBy(*item, frame.viewProjection, size));
            if (CastsShadow(*item) && frame.lighting.shadows)
                columns.push_back(ShadowColumn(*item, frame.lighting, mapSide));
        }
    }
    // A shadow shows only on what it falls on, so each column counts where it passes through a surface.
    const Mat4& light = frame.lighting.shadowViewProjection;
    const Mat4 toWorld = glm::inverse(light);
    for (const DrawItem& receiver : frame.items) {
        if (columns.empty()) break;
        if (receiver.look.IsSeeThrough()) continue;
        const Receiver lit(receiver, light);
        for (const Box& column : columns) {
            if (const auto slice = Overlap(lit.Bounds(), column)) {
                changed.push_back(Covered(lit.Crossed(column, *slice, toWorld), frame.viewProjection, size));
            }
        }
    }
    return Merged(std::move(changed), size);
}

}  // namespace engine::gl
