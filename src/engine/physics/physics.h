#pragma once

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"

namespace engine {

constexpr std::uint32_t LayerMask(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0;
}

/// What a ray meets first: the collider, null for nothing, and how far along the ray it lies.
struct RayHit {
    Collider* collider = nullptr;
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
};

/// Simulates the bodies, colliders and joints that are active in the scene.
/// A downloaded bundle may carry bodies and colliders, whose values are bounded here, but no joints.
class PhysicsWorld : public System {
public:
    /// Twice the earth's, for a world of toys: things fall as briskly as small things do.
    static constexpr float kGravity = 20;

    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The first collider on one of the layers along the ray. Queries do not see triggers.
    RayHit Raycast(Vec3 origin, Vec3 direction, float distance, std::uint32_t layerMask);
    /// The colliders on those layers that reach into an upright box.
    std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, std::uint32_t layerMask);

    /// How long Bullet's own stepping of the world has taken in all fixed steps so far, without the reading
    /// and writing of the scene around it: what a benchmark weighs a whole step against.
    double SimulationSeconds() const;

    void OnBeginFrame() override;
    void OnFixedStep() override;
    void OnAnimate() override;

private:
    friend class Collider;
    friend class Joint;
    friend class Rigidbody;

    /// Each brings the world in line with a component that was switched on or off.
    void Refresh(Rigidbody& rigidbody);
    void Refresh(Collider& collider);
    void Refresh(Joint& joint);

    struct State;
    std::unique_ptr<State> state_;
};

inline PhysicsWorld& Physics() {
    return Use<PhysicsWorld>();
}

}  // namespace engine
