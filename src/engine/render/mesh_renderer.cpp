/*
 * Supplies the mesh a renderer draws and the matrices to draw it at, and keeps the renderer on the
 * scene registry's list from enabling to disabling. A plain renderer adds its node's one matrix; a
 * line adds one for each stretch.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/render/scene_registry.h"

namespace engine {

ENUM_NAMES(Shape, "none", "box", "roundedBox", "sphere", "ellipsoid", "capsule", "cylinder", "cone", "torus",
           "plane")
DESCRIBE(Material, FIELDS(color, texture, emissive, shininess, sheen))
DESCRIBE(MeshRenderer, FIELDS(shape, size, radius, segments, mesh, material, castShadows))
DESCRIBE(LineRenderer, FIELDS(from, to, width))

MeshPtr MeshRenderer::CurrentMesh() {
    if (mesh) return mesh;
    const ShapeParameters wanted{shape, size, radius, segments};
    // The null check makes the shape on the first call even when the fields equal those of a fresh
    // `made_`.
    if (wanted != made_ || !shapeMesh_) {
        shapeMesh_ = shape == Shape::None ? nullptr : SharedShape(wanted);
        made_ = wanted;
    }
    return shapeMesh_;
}

void MeshRenderer::Place(std::vector<Mat4>& placements) const {
    placements.push_back(node().WorldMatrix());
}

void LineRenderer::Place(std::vector<Mat4>& placements) const {
    std::vector<Vec3> line = points;
    if (line.empty() && from && to) line = {from->Position(), to->Position()};
    for (size_t i = 1; i < line.size(); ++i) {
        const Vec3 stretch = line[i] - line[i - 1];
        const float length = glm::length(stretch);
        // Points that coincide give no direction, and the division below would be by zero.
        if (length < 1e-5f) continue;
        // The mesh stands along y; turn it onto the stretch and scale it to the stretch's length.
        const Quat turn(Vec3(0, 1, 0), stretch / length);
        // Dividing by `size` cancels the mesh's own: a stretch of 3 with a size of 2 scales y by
        // 1.5.
        const Vec3 scale = Vec3(width, length, width) / glm::max(size, Vec3(1e-4f));
        placements.push_back(Compose((line[i - 1] + line[i]) / 2.f, turn, scale));
    }
}

void MeshRenderer::OnEnable() {
    SceneRegistry::Enlist(Use<SceneRegistry>().renderers, *this, true);
}

void MeshRenderer::OnDisable() {
    SceneRegistry::Enlist(Use<SceneRegistry>().renderers, *this, false);
}

}  // namespace engine
