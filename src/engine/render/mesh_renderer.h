#pragma once

#include "engine/assets/shapes.h"
#include "engine/assets/texture.h"
#include "engine/core/component.h"

namespace engine {

/// How a surface takes the light. Many renderers share one, so that a doll's fur is changed in one place and
/// its parts are drawn together.
class Material : public Component {
    COMPONENT(Material, Component)
public:
    /// Below full opacity the surface is see-through, as glass is, and casts no shadow.
    Color color;
    /// Lies over the colour as paint does: where the picture is clear, the colour shows.
    TexturePtr texture;
    Color emissive{0, 0, 0, 1};  ///< Light of its own, which neither light nor shadow changes.
    float shininess = 0.2f;      ///< From 0, matt as felt, to 1, glossy as lacquer.
    float sheen = 0;             ///< The soft glow of fur where the surface turns away from the eye.
};

/// Draws a mesh at its node: a built-in shape, or a file when `mesh` is given.
class MeshRenderer : public Component {
    COMPONENT(MeshRenderer, Component)
public:
    Shape shape = Shape::Sphere;
    Vec3 size{1};
    float radius = 0.1f;  ///< Of a rounded box's edges or a torus's tube.
    int segments = 0;     ///< Around the shape; 0 chooses by size.
    MeshPtr mesh;         ///< Replaces the shape.
    Handle<Material> material;
    bool castShadows = true;

    /// What it draws now, made again only when the shape's fields changed.
    MeshPtr CurrentMesh();
    /// Where the mesh is drawn, once for each matrix.
    virtual void Place(std::vector<Mat4>& placements) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ShapeParameters made_;
    MeshPtr shapeMesh_;
};

/// A cord through points of the world, such as a claw's rope: each stretch between two points is a cylinder
/// of `width`. Without points it runs from `from` to `to`. The points are set by code and not copied.
class LineRenderer : public MeshRenderer {
    COMPONENT(LineRenderer, MeshRenderer)
public:
    LineRenderer() { shape = Shape::Cylinder; }

    std::vector<Vec3> points;
    Handle<Node> from, to;
    float width = 0.05f;

    void Place(std::vector<Mat4>& placements) const override;
};

}  // namespace engine
