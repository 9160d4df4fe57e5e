#include "engine/render/ui_changes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <unordered_map>

namespace engine::gl {
namespace {

using Vertex = DrawList::Vertex;
using Batch = DrawList::Batch;

/// Whether two batches draw from the same picture. Stamps tell textures and their contents apart, and the
/// atlas's layouts; the texture tells a picture from the atlas.
bool SameSource(const Batch& a, const Batch& b) {
    return a.stamp == b.stamp && a.halvings == b.halvings && a.texture == b.texture;
}

/// Three corners as the list draws them, with what they are drawn from.
struct Triangle {
    const Vertex* corners;
    const Batch* batch;
    std::uint64_t hash = 0;  ///< Taken only where the lists are matched by it.

    bool DrawnAs(const Triangle& other) const {
        return std::equal(corners, corners + 3, other.corners) && SameSource(*batch, *other.batch);
    }
    bool operator==(const Triangle& other) const { return hash == other.hash && DrawnAs(other); }
};

std::uint64_t Mixed(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash;
}

std::uint64_t HashOf(const Vertex* corners, const Batch& batch) {
    std::uint64_t hash = Mixed(batch.stamp, static_cast<std::uint64_t>(batch.halvings));
    for (int corner = 0; corner < 3; ++corner) {
        const Vertex& vertex = corners[corner];
        std::uint32_t words[5];
        std::memcpy(words, &vertex.position, sizeof(Vec2));
        std::memcpy(words + 2, &vertex.uv, sizeof(Vec2));
        std::memcpy(words + 4, &vertex.color, sizeof(Pixel));
        for (std::uint32_t word : words) hash = Mixed(hash, word);
    }
    return hash;
}

std::vector<Triangle> TrianglesOf(const DrawList& list) {
    std::vector<Triangle> triangles;
    triangles.reserve(list.vertices.size() / 3);
    size_t first = 0;
    for (const Batch& batch : list.batches) {
        for (int at = 0; at + 3 <= batch.vertexCount; at += 3) {
            const Vertex* corners = &list.vertices[first + static_cast<size_t>(at)];
            triangles.push_back({corners, &batch});
        }
        first += static_cast<size_t>(batch.vertexCount);
    }
    return triangles;
}

/// The pixels a triangle may touch, one more all round for rounding.
PixelRect Covered(const Vertex* corners, Vec2 size) {
    Vec2 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (int corner = 0; corner < 3; ++corner) {
        low = glm::min(low, corners[corner].position);
        high = glm::max(high, corners[corner].position);
    }
    const glm::ivec2 most(size);
    return {glm::clamp(glm::ivec2(glm::floor(low)) - 1, glm::ivec2(0), most),
            glm::clamp(glm::ivec2(glm::ceil(high)) + 1, glm::ivec2(0), most)};
}

/// Where each triangle of a list stands in it, by hash.
class Places {
public:
    explicit Places(std::span<const Triangle> triangles) {
        for (size_t at = 0; at < triangles.size(); ++at) places_[triangles[at].hash].push_back(at);
    }

    /// The first place, from `from` on, of a triangle equal to `wanted`; none past the end.
    size_t Next(std::span<const Triangle> triangles, const Triangle& wanted, size_t from) const {
        const auto found = places_.find(wanted.hash);
        if (found == places_.end()) return kNone;
        for (auto at = std::ranges::lower_bound(found->second, from); at != found->second.end(); ++at) {
            if (triangles[*at] == wanted) return *at;
        }
        return kNone;
    }

    static constexpr size_t kNone = std::numeric_limits<size_t>::max();

private:
    std::unordered_map<std::uint64_t, std::vector<size_t>> places_;
};

/// Collects what the triangles that a run of one list lacks in the other cover; a run's triangles lie near
/// one another, as a widget's do, so each run is one rectangle.
class Changes {
public:
    explicit Changes(Vec2 size) : size_(size) {}

    /// A run of one list that stands where a run of the other stood; either may be empty.
    void Add(std::span<const Triangle> before, std::span<const Triangle> after) {
        // What was drawn again in place, such as a fading picture, covers no more than the larger run.
        changes_.area += std::max(Add(before), Add(after));
    }
    UiChanges Take() {
        changes_.rects = Merged(std::move(rects_), size_, false);
        return std::move(changes_);
    }

private:
    /// The area of the run's triangles.
    double Add(std::span<const Triangle> run) {
        if (run.empty()) return 0;
        PixelRect rect;
        double area = 0;
        for (const Triangle& triangle : run) {
            rect.Add(Covered(triangle.corners, size_));
            const Vec2 a = triangle.corners[0].position, b = triangle.corners[1].position,
                       c = triangle.corners[2].position;
            changes_.corners.insert(changes_.corners.end(), {a, b, c});
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        rects_.push_back(rect);
        return area;
    }
    Vec2 size_;
    std::vector<PixelRect> rects_;
    UiChanges changes_;
};

/// The first vertex that can show within `rect`: the first of the last opaque cover of all of it.
size_t FirstShownVertex(const DrawList& list, const PixelRect& rect) {
    size_t first = 0;
    for (const DrawList::Cover& cover : list.covers) {
        const bool all = glm::all(glm::lessThanEqual(cover.low, rect.low)) &&
                         glm::all(glm::greaterThanEqual(cover.high, rect.high));
        if (all) first = std::max(first, cover.vertex);
    }
    return first;
}

}  // namespace

UiChanges ChangedUi(const DrawList& shown, const DrawList& list, Vec2 size) {
    std::vector<Triangle> before = TrianglesOf(shown), after = TrianglesOf(list);
    std::span<Triangle> old(before), now(after);
    // Most frames change a little in the middle of the list.
    while (!old.empty() && !now.empty() && old.front().DrawnAs(now.front())) {
        old = old.subspan(1);
        now = now.subspan(1);
    }
    while (!old.empty() && !now.empty() && old.back().DrawnAs(now.back())) {
        old = old.first(old.size() - 1);
        now = now.first(now.size() - 1);
    }
    for (std::span<Triangle> middle : {old, now}) {
        for (Triangle& triangle : middle) triangle.hash = HashOf(triangle.corners, *triangle.batch);
    }
    Changes changes(size);
    const Places oldPlaces(old), nowPlaces(now);
    size_t i = 0, j = 0, oldFrom = 0, nowFrom = 0;
    const auto endRuns = [&] {
        changes.Add(old.subspan(oldFrom, i - oldFrom), now.subspan(nowFrom, j - nowFrom));
    };
    // Matches the triangles in order, skipping the shorter stretch of either list that the other lacks.
    while (i < old.size() && j < now.size()) {
        if (old[i] == now[j]) {
            endRuns();
            oldFrom = ++i, nowFrom = ++j;
            continue;
        }
        const size_t oldAt = oldPlaces.Next(old, now[j], i), nowAt = nowPlaces.Next(now, old[i], j);
        if (oldAt == Places::kNone && nowAt == Places::kNone)
            ++i, ++j;
        else if (nowAt == Places::kNone || (oldAt != Places::kNone && oldAt - i <= nowAt - j))
            i = oldAt;
        else
            j = nowAt;
    }
    i = old.size(), j = now.size();
    endRuns();
    return changes.Take();
}

DrawList TrianglesWithin(const DrawList& list, const PixelRect& rect, Vec2 size) {
    DrawList within;
    const size_t shownFrom = FirstShownVertex(list, rect);
    size_t first = 0;
    for (const Batch& batch : list.batches) {
        for (size_t at = first; at + 3 <= first + size_t(batch.vertexCount); at += 3) {
            const Vertex* corners = &list.vertices[at];
            if (at < shownFrom || !rect.Overlaps(Covered(corners, size))) continue;
            if (within.batches.empty() || !SameSource(within.batches.back(), batch)) {
                within.batches.push_back(batch);
                within.batches.back().vertexCount = 0;
            }
            within.vertices.insert(within.vertices.end(), corners, corners + 3);
            within.batches.back().vertexCount += 3;
        }
        first += size_t(batch.vertexCount);
    }
    return within;
}

}  // namespace engine::gl
