#pragma once

#include "engine/assets/texture.h"

namespace engine {

/// One frame of UI as triangles. Two equal lists draw the same picture, which is how a still screen is
/// noticed.
struct DrawList {
    struct Vertex {
        Vec2 position;  ///< In pixels.
        Vec2 uv;
        Pixel color;  ///< Premultiplied.
        bool operator==(const Vertex&) const = default;
    };
    /// A run of vertices that share a texture.
    struct Batch {
        TexturePtr texture;  ///< Null for the atlas.
        std::uint64_t stamp;
        /// How often its own texture can be halved and still have a pixel for each one on the screen.
        int halvings = 0;
        int vertexCount = 0;
        bool operator==(const Batch&) const = default;
    };

    /// Pixels, counted from the lower left, that the triangles from `vertex` on paint with opaque colour
    /// wherever they lie, so that nothing drawn there before them shows.
    struct Cover {
        glm::ivec2 low, high;
        size_t vertex = 0;
        bool operator==(const Cover&) const = default;
    };

    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    std::vector<Cover> covers;

    bool operator==(const DrawList&) const = default;
};

}  // namespace engine
