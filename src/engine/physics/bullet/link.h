#pragma once

#include "engine/physics/bullet/body.h"
#include "engine/physics/joint.h"

namespace engine::bullet {

/// What stands for a `Joint` in Bullet's world for as long as it lives.
///
/// Hinges and ropes are both the six-axis spring constraint: its springs are solved with the contacts, so a
/// finger presses steadily where a motor would chatter.
class Link {
public:
    Link(btDynamicsWorld& world, Joint& joint, Body& anchor, Body& hanging);
    ~Link();

    bool Involves(const Component& component) const;
    /// Takes over the joint's springs and limits.
    void ReadJoint();

private:
    void SetAxis(int axis, float least, float most, const Spring& spring, float target = 0);

    btDynamicsWorld& world_;
    Joint& joint_;
    btGeneric6DofSpring2Constraint constraint_;
};

}  // namespace engine::bullet
