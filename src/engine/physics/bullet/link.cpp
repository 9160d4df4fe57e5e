/*
 * Ties two bodies together with one Bullet constraint whose frames meet at the joint. Construction
 * locks all six axes, and ReadJoint then opens those that a hinge or rope may move along and sets
 * their springs. The constraint refers to both rigid bodies, so a Link must be destroyed before
 * either Body.
 */
#include "engine/physics/bullet/link.h"

namespace engine::bullet {
namespace {

// The order is Bullet's own: linear axes are 0 to 2 and angular ones 3 to 5.
enum Axis { kAlongX, kAlongY, kAlongZ, kAboutX, kAboutY, kAboutZ };

/// Where the joint is fixed to the connected body, in the world.
btTransform AnchorPose(const Joint& joint) {
    btTransform pose = WorldPose(joint.node());
    if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint))
        return pose * btTransform(btQuaternion({0, 0, 1}, btRadians(hinge->startAngle)));
    // For other joints, connectedBody must be set.
    pose.setOrigin(ToBullet(joint.connectedBody->node().Position()));
    return pose;
}

}  // namespace

Link::Link(btDynamicsWorld& world, Joint& joint, Body& anchor, Body& hanging)
    : world_(world),
      joint_(joint),
      constraint_(anchor.Rigid(), hanging.Rigid(),
                  anchor.Rigid().getWorldTransform().inverseTimes(AnchorPose(joint)),
                  hanging.Rigid().getWorldTransform().inverseTimes(WorldPose(joint.node()))) {
    // Equal limits lock an axis, so whatever ReadJoint does not set stays rigid, such as a rope's
    // twist about Y.
    for (int axis = kAlongX; axis <= kAboutZ; ++axis) constraint_.setLimit(axis, 0, 0);
    world_.addConstraint(&constraint_, /*disableCollisionsBetweenLinkedBodies=*/true);
}

Link::~Link() {
    world_.removeConstraint(&constraint_);
}

bool Link::Involves(const Component& component) const {
    return &component == &joint_ || &component == &Body::Of(&constraint_.getRigidBodyA()).Owner() ||
           &component == &Body::Of(&constraint_.getRigidBodyB()).Owner();
}

void Link::ReadJoint() {
    if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint_)) {
        SetAxis(kAboutZ, btRadians(hinge->minAngle), btRadians(hinge->maxAngle), hinge->spring,
                btRadians(hinge->spring.targetPosition));
    } else if (const auto* rope = dynamic_cast<const RopeJoint*>(&joint_)) {
        // A length of 2 lets the body hang from 2 below the anchor up to level with it. A negative
        // length would put the lower limit above the upper, which Bullet takes as a free axis; it
        // counts as 0 instead.
        constraint_.setLimit(kAlongY, -std::max(rope->length, 0.f), 0);
        for (int axis : {kAlongX, kAlongZ}) SetAxis(axis, -rope->maxSway, rope->maxSway, rope->sway);
        const float maxTilt = btRadians(rope->maxTilt);
        for (int axis : {kAboutX, kAboutZ}) SetAxis(axis, -maxTilt, maxTilt, rope->tilt);
    }
}

void Link::SetAxis(int axis, float least, float most, const Spring& spring, float target) {
    constraint_.setLimit(axis, least, most);
    constraint_.enableSpring(axis, spring.spring > 0);
    // Without limitIfNeeded, Bullet uses the stiffness as given and does not reduce it to suit the
    // time step.
    constraint_.setStiffness(axis, spring.spring, /*limitIfNeeded=*/false);
    constraint_.setDamping(axis, spring.damper, /*limitIfNeeded=*/false);
    constraint_.setEquilibriumPoint(axis, target);
}

}  // namespace engine::bullet
