#pragma once

#include "engine/assets/mesh.h"

namespace engine {

/// The meshes that need no file. Each one is centred on its node's origin.
enum class Shape {
    None,
    Box,         ///< `size` gives the edges.
    RoundedBox,  ///< The same, with edges rounded by `radius`.
    Sphere,      ///< `size.x` is the diameter.
    Ellipsoid,   ///< `size` gives the three diameters.
    Capsule,     ///< Upright: `size.x` and `size.z` are the diameters, `size.y` the length from end to end.
    Cylinder,    ///< Upright, of diameters `size.x` and `size.z` and height `size.y`.
    Cone,        ///< The same, pointing up.
    Torus,       ///< Lying flat: `size.x` is the outer diameter, `radius` that of the tube.
    Plane,       ///< Facing up: `size.x` by `size.z`.
};

struct ShapeParameters {
    Shape shape = Shape::None;
    Vec3 size{1};
    float radius = 0.1f;
    /// Around the upright axis; 0 chooses enough for the size to look round.
    int segments = 0;

    bool operator==(const ShapeParameters&) const = default;
};

/// Picture coordinates wrap round shapes with u = 0.5 in front (-z), growing to the right, and v = 0 at
/// the top, so that a face drawn in the middle of a picture twice as wide as high looks out of the front. A
/// box shows the whole picture, upright, on each side.
Mesh MakeShape(const ShapeParameters& parameters);

/// One mesh per set of parameters, kept while something uses it.
MeshPtr SharedShape(const ShapeParameters& parameters);

}  // namespace engine
