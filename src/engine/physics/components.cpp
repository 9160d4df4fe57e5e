/*
 * Passes the switching on and off of physics components to the physics world. Both hooks can make
 * the same call, since `Refresh` first takes the component out and then looks at whether it is
 * active.
 */
#include "engine/core/describe.h"
#include "engine/physics/physics.h"

namespace engine {

DESCRIBE(PhysicsMaterial, FIELDS(friction))
DESCRIBE(Collider, FIELDS(friction, material, isTrigger, onlyLayers, family))
DESCRIBE(SphereCollider, FIELDS(center, radius))
DESCRIBE(CapsuleCollider, FIELDS(from, to, radius))
DESCRIBE(BoxCollider, FIELDS(center, size))
DESCRIBE(Rigidbody, FIELDS(isKinematic, mass, centerOfMass, inertia, drag, angularDrag, canSleep))
DESCRIBE(Joint, FIELDS(connectedBody))
DESCRIBE(HingeJoint, FIELDS(startAngle, minAngle, maxAngle, spring))
DESCRIBE(RopeJoint, FIELDS(length, maxSway, sway, maxTilt, tilt))

void Collider::OnEnable() {
    Physics().Refresh(*this);
}

void Collider::OnDisable() {
    Physics().Refresh(*this);
}

void Rigidbody::OnEnable() {
    Physics().Refresh(*this);
}

void Rigidbody::OnDisable() {
    Physics().Refresh(*this);
}

void Joint::OnEnable() {
    Physics().Refresh(*this);
}

// The world queues waiting joints as plain pointers, so one switched off before its first step
// must leave the queue here.
void Joint::OnDisable() {
    Physics().Refresh(*this);
}

}  // namespace engine
