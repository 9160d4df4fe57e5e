#pragma once

#include "engine/core/component.h"

namespace engine {

/// Lets physics move the node, with the colliders at and below it. Fixed hooks and updates see the node where
/// the last fixed step left it; late updates and the picture see it eased between the last two steps.
///
/// The fields are read when the body joins the world, at the first step or query after it is shown.
class Rigidbody : public Component {
    COMPONENT(Rigidbody, Component)
public:
    /// A kinematic body goes where fixed hooks put its node, and nothing pushes it back.
    bool isKinematic = false;
    float mass = 1;
    Vec3 centerOfMass{0};
    /// About every axis; 0 estimates it from the colliders.
    float inertia = 0;
    float drag = 0.05f;
    float angularDrag = 0.05f;
    bool canSleep = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
