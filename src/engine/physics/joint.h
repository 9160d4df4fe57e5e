#pragma once

#include "engine/physics/rigidbody.h"

namespace engine {

struct Spring {
    float spring = 0;  ///< Per radian, or per unit of length.
    float damper = 0;
    float targetPosition = 0;  ///< In degrees, for a hinge.

    bool operator==(const Spring&) const = default;
    RECORD(Spring, spring, damper, targetPosition)
};

/// Ties the body of its node to another one, as the two stand when both have joined the world.
/// Springs, limits and lengths may be changed at any time and act from the next step.
class Joint : public Component {
    COMPONENT(Joint, Component)
public:
    Handle<Rigidbody> connectedBody;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Turns about the node's z axis. A growing angle swings what hangs below the hinge toward the node's -x.
class HingeJoint : public Joint {
    COMPONENT(HingeJoint, Joint)
public:
    float startAngle = 0;  ///< The angle at which the template shows it.
    float minAngle = -90;
    float maxAngle = 90;
    Spring spring;
};

/// Hangs the node from the origin of the connected body. It may go slack, sway and tilt, but it never twists.
class RopeJoint : public Joint {
    COMPONENT(RopeJoint, Joint)
public:
    float length = 1;
    float maxSway = 0;
    Spring sway;
    float maxTilt = 0;  ///< In degrees.
    Spring tilt;
};

}  // namespace engine
