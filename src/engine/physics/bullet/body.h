#pragma once

#include <optional>

#include "engine/physics/bullet/shape.h"
#include "engine/physics/rigidbody.h"

namespace engine::bullet {

/// What stands for a `Rigidbody`, or for a collider without one, in Bullet's world for as long as it lives.
class Body {
public:
    Body(btDynamicsWorld& world, Component& owner);
    ~Body();

    static Body& Of(const btCollisionObject* object) { return *static_cast<Body*>(object->getUserPointer()); }

    Component& Owner() const { return owner_; }
    btRigidBody& Rigid() { return rigid_; }
    Shape& GetShape() const { return *shape_; }
    bool IsSolidOn(std::uint32_t layerMask) const;
    bool Meets(const Body& other) const;

    /// Its colliders have changed.
    void Invalidate() { stale_ = true; }
    /// Takes over what the app has changed: colliders, friction, the node's pose.
    void ReadNode();
    /// Moves a kinematic body that share of the way through the coming step.
    void Lead(float share);
    /// Ends a step: the node goes where the body is.
    void WriteNode();

    /// Puts the node between its last two poses for drawing, and back again for the app's logic.
    void ShowEased(float fraction);
    void ShowExact();

private:
    struct LocalPose {
        Vec3 position;
        Quat rotation;
        bool operator==(const LocalPose&) const = default;
    };

    LocalPose NodePose() const;
    void Show(LocalPose pose);
    btTransform Frame() const;
    std::vector<Collider*> FindColliders() const;
    void Reshape();
    void SetUpMotion();
    bool Accepts(const Body& other) const;

    btDynamicsWorld& world_;
    Component& owner_;
    Rigidbody* const motion_;  ///< Null for a body that stands still.
    btVector3 centerOfMass_{0, 0, 0};
    std::unique_ptr<Shape> shape_;
    btRigidBody rigid_{0, nullptr, nullptr};
    bool stale_ = false;

    btTransform leadFrom_, leadTo_;
    LocalPose previous_, current_, shown_;
};

}  // namespace engine::bullet
