#pragma once

#include <vector>

#include "engine/assets/mesh.h"
#include "engine/assets/texture.h"

// What one camera draws, as plain values: two equal frames give the same picture.
namespace engine::gl {

struct SurfaceLook {
    Color color;
    TexturePtr texture;
    std::uint64_t textureStamp = 0;
    Color emissive{0, 0, 0, 1};
    float shininess = 0;
    float sheen = 0;

    bool IsSeeThrough() const { return color.a < 0.999f; }
    bool operator==(const SurfaceLook&) const = default;
};

struct DrawItem {
    MeshPtr mesh;
    SurfaceLook look;
    Mat4 world{1};
    bool castsShadow = true;

    bool operator==(const DrawItem&) const = default;
};

struct PointLight {
    Vec3 position{0};
    float range = 1;
    Vec3 color{0};  ///< Times its intensity.

    bool operator==(const PointLight&) const = default;
};

struct Lighting {
    static constexpr int kMostPoints = 4;

    Vec3 towardKey{0, 1, 0};  ///< The direction from which the key light comes.
    Vec3 key{0};
    Vec3 sky{0}, ground{0};
    bool shadows = false;
    Mat4 shadowViewProjection{1};
    float shadowSoftness = 1;
    std::vector<PointLight> points;

    bool operator==(const Lighting&) const = default;
};

struct SceneFrame {
    Mat4 viewProjection{1};
    Vec3 eye{0};
    Color clear;
    std::vector<DrawItem> items;
    Lighting lighting;

    bool operator==(const SceneFrame&) const = default;
};

}  // namespace engine::gl
