/*
 * Builds one Bullet compound from a list of colliders, each turned into a primitive and placed
 * relative to the body's frame. Sizes and positions are bounded on the way. The compound holds
 * plain pointers to its children, so parts_ owns them, and colliders_ runs parallel so that a
 * child's index leads back to its collider.
 */
#include "engine/physics/bullet/shape.h"

namespace engine::bullet {
namespace {

constexpr float kLeastExtent = 0.02f;

struct Solid {
    std::unique_ptr<btCollisionShape> shape;
    btTransform pose;
};

Solid MakeSolid(const Collider& collider, const btTransform& toBody) {
    const Node& node = collider.node();
    const Mat4 world = node.WorldMatrix();
    // The lengths of the matrix columns are the node's scale along its axes.
    const Vec3 scale{glm::length(world[0]), glm::length(world[1]), glm::length(world[2])};
    const auto place = [&](Vec3 local) {
        const Vec3 point = FromBullet(toBody * ToBullet(node.ToWorld(local)));
        return ToBullet(Bounded(point, -Shape::kMostExtent, Shape::kMostExtent));
    };
    const auto radius = [&](float local) {
        // Round shapes cannot be stretched, so the largest scale counts: a radius of 0.5 under a
        // scale of (1, 3, 1) becomes 1.5.
        return Bounded(local * std::max({scale.x, scale.y, scale.z}), kLeastExtent, Shape::kMostExtent);
    };

    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        return {std::make_unique<btSphereShape>(radius(sphere->radius)),
                btTransform(btQuaternion::getIdentity(), place(sphere->center))};
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        const btVector3 from = place(capsule->from), to = place(capsule->to);
        const btVector3 up(0, 1, 0);
        // Two ends in one place have no direction to normalize, so the capsule stands upright.
        const btVector3 along = (to - from).fuzzyZero() ? up : (to - from).normalized();
        // Bullet's capsule lies along Y and its height leaves out the caps. Ends at (0, 0, 0) and
        // (2, 0, 0) give a height of 2, turned onto X about (1, 0, 0).
        return {std::make_unique<btCapsuleShape>(radius(capsule->radius), from.distance(to)),
                btTransform(shortestArcQuat(up, along), (from + to) / 2)};
    }
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        // Bullet takes half sizes; the lower bound gives even a flat box some thickness.
        const Vec3 half = Bounded(box->size * scale * 0.5f, kLeastExtent, Shape::kMostExtent);
        return {std::make_unique<btBoxShape>(ToBullet(half)),
                btTransform(toBody * ToBullet(node.Rotation()), place(box->center))};
    }
    return {};
}

}  // namespace

Shape::Shape(const std::vector<Collider*>& colliders, const btTransform& frame) {
    for (Collider* collider : colliders) {
        if (parts_.size() == kMostParts) break;
        Solid solid = MakeSolid(*collider, frame.inverse());
        // Colliders of other kinds are skipped before anything is added, which keeps the indices
        // of all three lists equal.
        if (!solid.shape) continue;
        compound_.addChildShape(solid.pose, solid.shape.get());
        parts_.push_back(std::move(solid.shape));
        colliders_.emplace_back(collider);
    }
}

Collider* Shape::Part(int index) const {
    // An index out of range gives null, so Part(0) is null for an empty shape.
    return index >= 0 && index < std::ssize(colliders_) ? colliders_[index].Get() : nullptr;
}

}  // namespace engine::bullet
