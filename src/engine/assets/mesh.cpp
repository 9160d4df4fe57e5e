/*
 * Builds a mesh from a binary glTF file. `Decode` lets tinygltf parse the bytes, and `GltfReader`
 * then walks the scene's nodes, multiplying their matrices on the way down, and adds each triangle
 * primitive to one shared list of vertices and one of indices. Positions, normals and the order of
 * corners are converted from the file's right-handed space as they are copied. The finished
 * vectors own their data, so the parsed model is dropped at the end.
 */
#include "engine/assets/mesh.h"

#include <fmt/core.h>
#include <tiny_gltf.h>

#include <glm/gtc/type_ptr.hpp>
#include <limits>

#include "engine/assets/asset_source.h"

namespace engine {
namespace {

/// Reads the accessors of one file, refusing any that reach past their buffer.
class GltfReader {
public:
    // Keeps only references to the model and the name, so both must outlive the reader.
    GltfReader(const tinygltf::Model& model, std::string_view name) : model_(model), name_(name) {}

    /// Appends the triangles of every mesh of the default scene, placed by their nodes.
    void ReadScene(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
        // The default scene is negative when the file names none; the first one is used then.
        const int scene = model_.defaultScene >= 0 ? model_.defaultScene : 0;
        if (model_.scenes.empty()) {
            for (size_t node = 0; node < model_.nodes.size(); ++node)
                ReadNode(int(node), Mat4(1), 0, vertices, indices);
            return;
        }
        if (scene >= int(model_.scenes.size())) Fail("names a scene that it lacks");
        for (const int node : model_.scenes[scene].nodes) ReadNode(node, Mat4(1), 0, vertices, indices);
    }

private:
    // Also ends a cycle: a node that is its own descendant goes down until this bound refuses it.
    static constexpr int kMostDepth = 32;

    [[noreturn]] void Fail(std::string_view problem) const {
        throw AssetError(fmt::format("{}: {}", name_, problem));
    }

    // Lookups by an index from the file go through here. The library marks an absent reference
    // with -1, which is refused like one past the end.
    template <class T>
    const T& At(const std::vector<T>& list, int index, std::string_view what) const {
        if (index < 0 || index >= int(list.size())) Fail(fmt::format("refers to a missing {}", what));
        return list[size_t(index)];
    }

    static Mat4 LocalMatrix(const tinygltf::Node& node) {
        if (node.matrix.size() == 16) {
            Mat4 matrix;
            // Both the file and glm store matrices column by column, so the sixteen numbers are
            // copied straight across.
            for (int i = 0; i < 16; ++i) glm::value_ptr(matrix)[i] = float(node.matrix[size_t(i)]);
            return matrix;
        }
        const auto vec3 = [](const std::vector<double>& v, float fill) {
            return v.size() == 3 ? Vec3(v[0], v[1], v[2]) : Vec3(fill);
        };
        // The file stores a rotation as x, y, z, w, while the constructor takes w first. Parts
        // that a node leaves out get the values that change nothing: no shift, no turn, scale 1.
        Quat rotation(1, 0, 0, 0);
        if (node.rotation.size() == 4)
            rotation = Quat(float(node.rotation[3]), float(node.rotation[0]), float(node.rotation[1]),
                            float(node.rotation[2]));
        return Compose(vec3(node.translation, 0), rotation, vec3(node.scale, 1));
    }

    void ReadNode(int index, const Mat4& parent, int depth, std::vector<Vertex>& vertices,
                  std::vector<std::uint32_t>& indices) {
        if (depth > kMostDepth) Fail("nests its nodes too deeply");
        const tinygltf::Node& node = At(model_.nodes, index, "node");
        // The parent's matrix stands on the left, so that a vertex is placed by its own node first
        // and by the ancestors after.
        const Mat4 matrix = parent * LocalMatrix(node);
        if (node.mesh >= 0) {
            for (const auto& primitive : At(model_.meshes, node.mesh, "mesh").primitives)
                ReadPrimitive(primitive, matrix, vertices, indices);
        }
        // A mesh used by several nodes is copied once for each, with that node's placement baked
        // into its vertices.
        for (const int child : node.children) ReadNode(child, matrix, depth + 1, vertices, indices);
    }

    /// The bytes of `count` elements of `width` floats or integers, checked against the buffer.
    const unsigned char* Elements(const tinygltf::Accessor& accessor, size_t elementSize,
                                  size_t& stride) const {
        // An accessor without a buffer view, which the format allows, is refused by this lookup.
        const tinygltf::BufferView& view = At(model_.bufferViews, accessor.bufferView, "buffer view");
        const tinygltf::Buffer& buffer = At(model_.buffers, view.buffer, "buffer");
        // A stride of 0 means that the elements lie side by side.
        stride = view.byteStride ? view.byteStride : elementSize;
        const size_t start = view.byteOffset + accessor.byteOffset;
        // The last element needs its own bytes but not the gap after it. Three positions of 12
        // bytes at a stride of 32 span 32 * 2 + 12 = 76 bytes, not 96.
        const size_t span = accessor.count == 0 ? 0 : stride * (accessor.count - 1) + elementSize;
        if (stride < elementSize || start > buffer.data.size() || span > buffer.data.size() - start ||
            accessor.byteOffset + span > view.byteLength)
            Fail("has an accessor that reaches past its buffer");
        return buffer.data.data() + start;
    }

    // Gives an empty list when the primitive lacks the attribute, which the caller takes as a sign
    // to use a default. Anything but plain floats is refused, including texture coordinates packed
    // into integers.
    template <int N>
    std::vector<glm::vec<N, float>> Floats(const tinygltf::Primitive& primitive, const char* attribute,
                                           size_t count) const {
        const auto found = primitive.attributes.find(attribute);
        if (found == primitive.attributes.end()) return {};
        const tinygltf::Accessor& accessor = At(model_.accessors, found->second, "accessor");
        if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
            tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != N)
            Fail(fmt::format("has a {} that is not {} floats", attribute, N));
        // Keeps the lists parallel, so that entry i of each one describes the same vertex.
        if (accessor.count != count) Fail(fmt::format("has a {} for another number of vertices", attribute));
        size_t stride = 0;
        const unsigned char* bytes = Elements(accessor, sizeof(float) * N, stride);
        std::vector<glm::vec<N, float>> values(count);
        // Copied bytewise, since the elements may be interleaved with other attributes and the
        // buffer promises no alignment.
        for (size_t i = 0; i < count; ++i) std::memcpy(&values[i], bytes + i * stride, sizeof(float) * N);
        return values;
    }

    // The indices count from 0 within the primitive; the caller shifts them to its place in the
    // mesh.
    std::vector<std::uint32_t> Indices(const tinygltf::Primitive& primitive, size_t vertexCount) const {
        std::vector<std::uint32_t> result;
        if (primitive.indices < 0) {
            // Without indices the vertices are used in order, three to a triangle.
            for (size_t i = 0; i < vertexCount; ++i) result.push_back(std::uint32_t(i));
            return result;
        }
        const tinygltf::Accessor& accessor = At(model_.accessors, primitive.indices, "accessor");
        const int size =
            tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
        if (size != 1 && size != 2 && size != 4) Fail("has indices of an unknown type");
        size_t stride = 0;
        const unsigned char* bytes = Elements(accessor, size_t(size), stride);
        for (size_t i = 0; i < accessor.count; ++i) {
            // Starts at zero because a narrow index fills only the low bytes, on a little-endian
            // machine: the bytes 05 01 give 0x0105 = 261.
            std::uint32_t index = 0;
            std::memcpy(&index, bytes + i * stride, size_t(size));
            // Later steps look vertices up by these numbers without another check.
            if (index >= vertexCount) Fail("has an index past its vertices");
            result.push_back(index);
        }
        return result;
    }

    void ReadPrimitive(const tinygltf::Primitive& primitive, const Mat4& matrix,
                       std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) const {
        // A mode of -1 means that none was given, and the format's default is triangles. Points,
        // lines, strips and fans are left out without an error.
        if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) return;
        const auto found = primitive.attributes.find("POSITION");
        if (found == primitive.attributes.end()) Fail("has a primitive without positions");
        // The positions decide how many vertices there are; the other attributes have to agree.
        const size_t count = At(model_.accessors, found->second, "accessor").count;
        // Asked before the lists are allocated, and against the total so far, since all primitives
        // share one vertex list.
        if (vertices.size() + count > Mesh::kMostVertices) Fail("has too many vertices");

        const auto positions = Floats<3>(primitive, "POSITION", count);
        const auto normals = Floats<3>(primitive, "NORMAL", count);
        const auto uvs = Floats<2>(primitive, "TEXCOORD_0", count);
        const auto own = Indices(primitive, count);
        // The loop over triangles below reads three indices at a time and relies on this.
        if (own.size() % 3) Fail("has a triangle list that does not come in threes");

        // The file's space is right-handed: mirroring z makes it ours.
        const Mat4 mirror = glm::scale(Mat4(1), Vec3(1, 1, -1));
        // The mirror stands on the left and so acts last, after the nodes: without any node
        // transform (1, 2, 3) becomes (1, 2, -3).
        const Mat4 place = mirror * matrix;
        // Plain multiplication would tilt normals under uneven scaling. Doubling x turns the
        // surface direction (1, -1, 0) into (2, -1, 0); the normal (1, 1, 0) becomes (0.5, 1, 0)
        // this way and stays perpendicular, where the plain matrix would give (2, 1, 0).
        const glm::mat3 turnNormals = glm::transpose(glm::inverse(glm::mat3(place)));
        // Taken before the vertices are added, so it is the position of this primitive's vertex 0
        // in the shared list.
        const auto first = std::uint32_t(vertices.size());
        for (size_t i = 0; i < count; ++i) {
            Vertex vertex;
            vertex.position = Vec3(place * Vec4(positions[i], 1));
            if (!normals.empty()) vertex.normal = glm::normalize(turnNormals * normals[i]);
            if (!uvs.empty()) vertex.uv = uvs[i];
            vertices.push_back(vertex);
        }
        // The file's triangles run counter-clockwise seen from outside, and mirroring keeps that, so they are
        // turned round; unless a mirroring node has turned them already.
        const bool turn = glm::determinant(glm::mat3(matrix)) >= 0;
        // With `first` at 100, the corners 0, 1, 2 become 100, 102, 101. Under a node that scales
        // x by -1 they stay 100, 101, 102.
        for (size_t i = 0; i < own.size(); i += 3) {
            indices.push_back(first + own[i]);
            indices.push_back(first + own[i + (turn ? 2 : 1)]);
            indices.push_back(first + own[i + (turn ? 1 : 2)]);
        }
        // Needs the new indices in place and already turned: the cross product points outwards
        // only for that order of corners.
        if (normals.empty()) FlatNormals(vertices, indices, first);
    }

    /// Without normals in the file, each vertex takes that of the last triangle that uses it.
    static void FlatNormals(std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                            std::uint32_t first) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            // Skips the triangles of earlier primitives, which may have normals of their own. One
            // corner is enough to tell, as a triangle never mixes vertices of two primitives.
            if (indices[i] < first) continue;
            Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
            const Vec3 normal = glm::cross(b.position - a.position, c.position - a.position);
            const float length = glm::length(normal);
            // A triangle without area has no direction, so its corners keep the normal they had,
            // which is straight up if no other triangle sets it.
            if (length > 0) a.normal = b.normal = c.normal = normal / length;
        }
    }

    const tinygltf::Model& model_;
    std::string_view name_;
};

}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {
    // Starts inside out, so that the first vertex sets both corners. The lowest float is the
    // negated maximum; `min()` would be the smallest positive one. A mesh without vertices keeps
    // the inside-out box.
    Vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (const Vertex& vertex : vertices_) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    bounds_ = {low, high};
}

// Cached under the path as given, without folder or ending. Casting const away is sound because
// `Decode` creates the mesh as a non-const object; callers get it back as const.
MeshPtr Mesh::Load(AssetSource& source, std::string_view path) {
    return source.Cached<Mesh>(path, [&]() -> std::shared_ptr<Mesh> {
        const std::string file = fmt::format("meshes/{}.glb", path);
        return std::const_pointer_cast<Mesh>(Decode(source.Require(file), file));
    });
}

MeshPtr Mesh::Decode(std::string_view bytes, std::string_view name) {
    // Refused before parsing starts. The limit also keeps the size within the `unsigned` that the
    // loader takes below.
    if (bytes.size() > kMostBytes) throw AssetError(fmt::format("{} is larger than a mesh may be", name));
    // Both sets of callbacks must be in place before the load. The picture callback has to report
    // success, or a file with embedded pictures would fail as a whole.
    tinygltf::TinyGLTF loader;
    // Pictures inside the file are not used: a material names its own.
    loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int,
                             const unsigned char*, int, void*) { return true; },
                          nullptr);
    // A file from a bundle must not read others on the device.
    loader.SetFsCallbacks({.FileExists = [](const std::string&, void*) { return false; },
                           .ExpandFilePath = [](const std::string& path, void*) { return path; },
                           .ReadWholeFile = [](std::vector<unsigned char>*, std::string*, const std::string&,
                                               void*) { return false; },
                           .WriteWholeFile = [](std::string*, const std::string&,
                                                const std::vector<unsigned char>&, void*) { return false; },
                           .user_data = nullptr});
    tinygltf::Model model;
    std::string error, warning;
    // Warnings are collected because the loader asks for a place to put them, and then ignored;
    // only the error reaches the message.
    const bool read = loader.LoadBinaryFromMemory(&model, &error, &warning,
                                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  static_cast<unsigned>(bytes.size()));
    if (!read) throw AssetError(fmt::format("{} is not a binary glTF file: {}", name, error));

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    GltfReader(model, name).ReadScene(vertices, indices);
    // Reached by a well-formed file too, for example one that holds only lines or whose scene has
    // no meshes.
    if (indices.empty()) throw AssetError(fmt::format("{} holds no triangles", name));
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

}  // namespace engine
