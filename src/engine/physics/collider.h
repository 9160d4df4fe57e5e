#pragma once

#include "engine/core/component.h"

namespace engine {

/// A surface that several colliders share, so that it can be changed for all of them at once.
class PhysicsMaterial : public Component {
    COMPONENT(PhysicsMaterial, Component)
public:
    float friction = 1;
};

/// A solid shape. It is part of the nearest `Rigidbody` at or above its node; without one it stands still
/// where it was when it was shown. A body takes its surface and its filter from its first collider.
class Collider : public Component {
    COMPONENT(Collider, Component)
public:
    /// The frictions of two surfaces that meet are multiplied.
    float friction = 0.6f;
    Handle<PhysicsMaterial> material;  ///< Overrides `friction`.
    /// A trigger stops nothing and only reports what enters it.
    bool isTrigger = false;
    std::vector<int> onlyLayers;  ///< The layers that it meets; all of them when empty.
    Handle<Node> family;          ///< Colliders of one family pass through each other.

    /// Another body has begun to touch this collider, or has entered this trigger.
    Event<Collider&> onEnter;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class SphereCollider : public Collider {
    COMPONENT(SphereCollider, Collider)
public:
    Vec3 center{0};
    float radius = 0.5f;
};

/// All points within `radius` of a line.
class CapsuleCollider : public Collider {
    COMPONENT(CapsuleCollider, Collider)
public:
    Vec3 from{0, -0.5f, 0};
    Vec3 to{0, 0.5f, 0};
    float radius = 0.5f;
};

class BoxCollider : public Collider {
    COMPONENT(BoxCollider, Collider)
public:
    Vec3 center{0};
    Vec3 size{1};
};

}  // namespace engine
