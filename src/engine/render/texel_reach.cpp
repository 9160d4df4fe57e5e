#include "engine/render/texel_reach.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <limits>

namespace engine::gl {
namespace {

/// The fewest texels that a pixel of the item covers, on any of its triangles. A triangle's picture point
/// is a projective map of its own, s * (x, y) / w for the half size s, whose pixels per unit of the
/// triangle's area are |det M| / w^3 at depth w, M holding (s.x * x, s.y * y, w) of its corners; the
/// texels per unit are constant, as texture coordinates follow the surface. The least depth of the
/// corners gives the fewest. Without a bound, as where a corner lies behind the eye, it is 0.
float FewestTexelsPerPixel(const DrawItem& item, const Mat4& viewProjection, Vec2 size) {
    const Mat4 toClip = viewProjection * item.world;
    const Vec2 half = size / 2.f, texels = item.look.texture->Size();
    const Vec4 across = half.x * glm::row(toClip, 0), up = half.y * glm::row(toClip, 1),
               depth = glm::row(toClip, 3);
    const std::vector<Vertex>& vertices = item.mesh->Vertices();
    std::vector<Vec3> placed;
    placed.reserve(vertices.size());
    for (const Vertex& vertex : vertices) {
        const Vec4 point(vertex.position, 1);
        placed.emplace_back(glm::dot(across, point), glm::dot(up, point), glm::dot(depth, point));
    }
    float fewest = std::numeric_limits<float>::max();
    const std::vector<std::uint32_t>& indices = item.mesh->Indices();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 &a = placed[indices[i]], &b = placed[indices[i + 1]], &c = placed[indices[i + 2]];
        const float nearest = std::min({a.z, b.z, c.z});
        if (!(nearest > 0)) return 0;
        const float pixels = std::abs(glm::determinant(glm::mat3(a, b, c)));
        if (pixels == 0) continue;  // Seen edge-on, it covers no pixel.
        const Vec2 u = vertices[indices[i + 1]].uv - vertices[indices[i]].uv,
                   v = vertices[indices[i + 2]].uv - vertices[indices[i]].uv;
        // Twice the triangle's area in texels, as the determinant is twice its area in pixels per unit.
        const float spanned = std::abs(u.x * v.y - u.y * v.x) * texels.x * texels.y;
        fewest = std::min(fewest, spanned * nearest * nearest * nearest / pixels);
    }
    return fewest;
}

}  // namespace

int SparedHalvings(const DrawItem& item, const Mat4& viewProjection, Vec2 size) {
    if (!item.look.texture->HasMipmaps()) return 0;
    // A sampler takes its level from the longer of a pixel's steps across the picture, which is at least
    // the root of the texels that the pixel covers.
    const float texelsPerPixel = std::sqrt(FewestTexelsPerPixel(item, viewProjection, size));
    return texelsPerPixel >= 2 ? int(std::floor(std::log2(texelsPerPixel))) : 0;
}

}  // namespace engine::gl
