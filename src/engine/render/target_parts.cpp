#include "engine/render/target_parts.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

namespace engine::gl {
namespace {

using Vertex = DrawList::Vertex;

/// Whether `shown` showed the texture with that stamp.
bool Showed(const DrawList& shown, const Texture* texture, std::uint64_t stamp) {
    return std::ranges::any_of(shown.batches, [&](const DrawList::Batch& batch) {
        return batch.texture.get() == texture && batch.stamp == stamp;
    });
}

/// The pixels about the points, `margin` more all round.
PixelRect Around(std::span<const Vec2> points, Vec2 size, int margin) {
    Vec2 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (const Vec2& point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    const glm::ivec2 most(size);
    return {glm::clamp(glm::ivec2(glm::floor(low)) - margin, glm::ivec2(0), most),
            glm::clamp(glm::ivec2(glm::ceil(high)) + margin, glm::ivec2(0), most)};
}

/// Where a triangle of the screen shows the texels of a target of that size, which count from its lower
/// left as its coordinates do.
class TrianglePicture {
public:
    TrianglePicture(const Vertex* corners, Vec2 targetSize, Vec2 screenSize)
        : origin_(corners[0]), screenSize_(screenSize), targetSize_(targetSize) {
        const std::array<Vec2, 3> points{corners[0].position, corners[1].position, corners[2].position};
        covered_ = Around(points, screenSize, 1);
        const glm::mat2 uv(corners[1].uv - corners[0].uv, corners[2].uv - corners[0].uv);
        const glm::mat2 at(corners[1].position - corners[0].position,
                           corners[2].position - corners[0].position);
        flat_ = std::abs(glm::determinant(uv)) < 1e-12f;
        if (!flat_) toScreen_ = at * glm::inverse(uv);
    }

    /// The pixels of the screen that may show those texels, within the triangle.
    PixelRect Showing(const PixelRect& texels) const {
        if (flat_) return covered_;
        std::array<Vec2, 4> corners;
        for (int i = 0; i < 4; ++i) {
            const Vec2 texel(i & 1 ? texels.high.x : texels.low.x, i & 2 ? texels.high.y : texels.low.y);
            corners[size_t(i)] = origin_.position + toScreen_ * (texel / targetSize_ - origin_.uv);
        }
        // Filtering reaches a texel further, which covers as many pixels as the picture is enlarged.
        const int reach = 1 + int(std::ceil(std::max(glm::length(toScreen_[0]) / targetSize_.x,
                                                     glm::length(toScreen_[1]) / targetSize_.y)));
        PixelRect showing = Around(corners, screenSize_, reach);
        showing.low = glm::max(showing.low, covered_.low);
        showing.high = glm::min(showing.high, covered_.high);
        return showing;
    }

private:
    Vertex origin_;
    Vec2 screenSize_, targetSize_;
    PixelRect covered_;
    glm::mat2 toScreen_{1};
    bool flat_ = false;
};

}  // namespace

std::vector<PixelRect> ShownParts(const DrawList& shown, DrawList& list, const DrawnParts& drawn, Vec2 size) {
    std::vector<PixelRect> parts;
    size_t first = 0;
    for (DrawList::Batch& batch : list.batches) {
        const Vertex* vertices = list.vertices.data() + first;
        first += size_t(batch.vertexCount);
        if (!batch.texture || !batch.texture->IsRenderTarget()) continue;
        const auto part = drawn.find(batch.texture.get());
        if (part == drawn.end() || part->second.to != batch.stamp ||
            !Showed(shown, batch.texture.get(), part->second.from))
            continue;
        for (int at = 0; at + 3 <= batch.vertexCount; at += 3) {
            const TrianglePicture triangle(vertices + at, batch.texture->Size(), size);
            for (const PixelRect& texels : part->second.pixels) parts.push_back(triangle.Showing(texels));
        }
        batch.stamp = part->second.from;
    }
    return parts;
}

}  // namespace engine::gl
