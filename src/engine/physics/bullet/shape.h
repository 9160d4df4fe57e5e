#pragma once

#include "engine/physics/bullet/convert.h"
#include "engine/physics/collider.h"

namespace engine::bullet {

/// The colliders of one body as one Bullet shape.
class Shape {
public:
    static constexpr size_t kMostParts = 32;
    static constexpr float kMostExtent = 200;

    /// `frame` is the body's pose in the world.
    Shape(const std::vector<Collider*>& colliders, const btTransform& frame);

    btCompoundShape& Compound() { return compound_; }
    /// The collider behind a child of the compound, or null.
    Collider* Part(int index) const;

private:
    std::vector<Handle<Collider>> colliders_;
    std::vector<std::unique_ptr<btCollisionShape>> parts_;
    btCompoundShape compound_{/*enableDynamicAabbTree=*/false};
};

}  // namespace engine::bullet
