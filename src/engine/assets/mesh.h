#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class AssetSource;

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};  ///< v = 0 is the picture's top row.
};

/// Triangles in the space of their node. Seen from outside, each one runs clockwise, as left-handed space
/// has it. It needs no graphics context: the renderer copies it when it first draws it.
class Mesh {
public:
    /// Enough for a detailed toy, and few enough that a downloaded file cannot claim all memory.
    static constexpr size_t kMostBytes = 32 << 20;
    static constexpr size_t kMostVertices = 1 << 20;

    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    /// The binary glTF file "meshes/<path>.glb", all its meshes placed as its scene places them. Throws
    /// `AssetError` when the file is damaged, too large or holds no triangles.
    static std::shared_ptr<const Mesh> Load(AssetSource& source, std::string_view path);
    /// The same from the bytes of a file; `name` is for the message.
    static std::shared_ptr<const Mesh> Decode(std::string_view bytes, std::string_view name);

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    /// The low and the high corner of the box that holds its vertices, which the renderer asks for each
    /// frame.
    const std::pair<Vec3, Vec3>& Bounds() const { return bounds_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::pair<Vec3, Vec3> bounds_;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
