/*
 * Keeps a Bullet rigid body and a scene node in step. ReadNode carries the node's pose, changed
 * colliders and friction into Bullet, Lead moves a kinematic body through the step, and WriteNode
 * brings the result back and shifts the last two poses. ShowEased and ShowExact then move just the
 * node between those poses. The shown_ pose is what this class last knew the node to have, so a
 * difference means that something else has moved it.
 */
#include "engine/physics/bullet/body.h"

#include <algorithm>
#include <glm/ext/quaternion_common.hpp>

#include "engine/physics/physics.h"

namespace engine::bullet {
namespace {

constexpr float kWorldExtent = 5000;
constexpr float kLeastMass = 0.1f, kMostMass = 1000;
/// Bullet takes a compound for the full box around it; rounded parts fill far less.
constexpr float kRoundedInertia = 0.6f;
constexpr float kSleepSpeed = 0.3f, kSleepSpin = 0.5f;
/// A body that never sleeps comes out of each step at rest a rounding error away from where it was, turned by
/// a ten-billionth; moves under these, far below a pixel of any picture, leave its node where it is, so that
/// nothing that draws or follows it counts as moving.
constexpr float kLeastMove = 1e-5f, kLeastTurn = 1e-6f;

/// How far apart two rotations are, as quaternions that may differ in sign alone.
float TurnBetween(Quat a, Quat b) {
    const Vec4 from(a.x, a.y, a.z, a.w), to(b.x, b.y, b.z, b.w);
    // A quaternion and its negative are the same rotation, so the nearer of the two signs counts.
    return std::min(glm::distance(from, to), glm::distance(from, -to));
}

}  // namespace

Body::Body(btDynamicsWorld& world, Component& owner)
    : world_(world), owner_(owner), motion_(dynamic_cast<Rigidbody*>(&owner)) {
    if (motion_)
        centerOfMass_ = ToBullet(Bounded(motion_->centerOfMass, -Shape::kMostExtent, Shape::kMostExtent));
    previous_ = current_ = shown_ = NodePose();
    leadFrom_ = leadTo_ = Frame();
    rigid_.setUserPointer(this);
    rigid_.setCenterOfMassTransform(leadTo_);
    rigid_.setInterpolationWorldTransform(leadTo_);
    Reshape();
}

Body::~Body() {
    // The node must not be left at an eased pose between two steps.
    ShowExact();
    world_.removeRigidBody(&rigid_);
}

// The first part speaks for the whole body, here and in Accepts: its trigger flag, layer and
// family count. A body without parts is not solid.
bool Body::IsSolidOn(std::uint32_t layerMask) const {
    const Collider* first = shape_->Part(0);
    return first && !first->isTrigger && (LayerMask(first->node().layer) & layerMask);
}

bool Body::Meets(const Body& other) const {
    // Two bodies that are both static or kinematic have nothing to resolve between them. Otherwise
    // both sides must accept, since each has its own layer list.
    const bool eitherFalls = !rigid_.isStaticOrKinematicObject() || !other.rigid_.isStaticOrKinematicObject();
    return eitherFalls && Accepts(other) && other.Accepts(*this);
}

bool Body::Accepts(const Body& other) const {
    const Collider* mine = shape_->Part(0);
    const Collider* theirs = other.shape_->Part(0);
    if (!mine || !theirs || (mine->family && mine->family.Id() == theirs->family.Id())) return false;
    return mine->onlyLayers.empty() || std::ranges::count(mine->onlyLayers, theirs->node().layer) > 0;
}

// Bullet's origin is the centre of mass, not the node. With a centre of (0, 1, 0), an unturned
// node at (5, 0, 0) gives a frame at (5, 1, 0); WriteNode undoes the shift.
btTransform Body::Frame() const {
    btTransform frame = WorldPose(owner_.node());
    frame.setOrigin(ToBullet(Bounded(FromBullet(frame * centerOfMass_), -kWorldExtent, kWorldExtent)));
    return frame;
}

std::vector<Collider*> Body::FindColliders() const {
    if (!motion_) return {static_cast<Collider*>(&owner_)};
    auto colliders = owner_.node().GetAllInChildren<Collider>();
    // A collider under a nested Rigidbody belongs to that one, and inactive ones are left out.
    std::erase_if(colliders, [&](const Collider* collider) {
        return !collider->IsActiveAndEnabled() || collider->node().GetInParents<Rigidbody>() != motion_;
    });
    return colliders;
}

void Body::Reshape() {
    const bool joining = !shape_;
    // Leaving the world drops the contacts that refer to the old shape.
    if (!joining) world_.removeRigidBody(&rigid_);
    shape_ = std::make_unique<Shape>(FindColliders(), Frame());
    rigid_.setCollisionShape(&shape_->Compound());
    // Must come after the shape is set, which the inertia is computed from, and before the flags
    // are read below, which keep the kinematic flag set here. It runs once, so later reshapes
    // leave the mass as it is.
    if (joining && motion_) SetUpMotion();

    const Collider* first = shape_->Part(0);
    const int flags = rigid_.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid_.setCollisionFlags(flags |
                             (first && first->isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // These filters let every pair through Bullet's own group test.
    world_.addRigidBody(&rigid_, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rigid_.activate();
}

void Body::SetUpMotion() {
    if (motion_->isKinematic || !motion_->canSleep) rigid_.setActivationState(DISABLE_DEACTIVATION);
    if (motion_->isKinematic) return rigid_.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);

    const float mass = Bounded(motion_->mass, kLeastMass, kMostMass);
    btVector3 inertia = ToBullet(Vec3(motion_->inertia));
    if (motion_->inertia == 0) {
        shape_->Compound().calculateLocalInertia(mass, inertia);
        inertia *= kRoundedInertia;
    }
    // Keeps each axis within a hundredfold of the mass: for a mass of 2, from 0.02 to 200. Bullet
    // would take a zero as an axis that cannot be turned.
    rigid_.setMassProps(mass, ToBullet(Bounded(FromBullet(inertia), mass / 100, mass * 100)));
    rigid_.updateInertiaTensor();
    rigid_.setDamping(Bounded(motion_->drag, 0, 1), Bounded(motion_->angularDrag, 0, 1));
    rigid_.setSleepingThresholds(kSleepSpeed, kSleepSpin);
}

// A kinematic body only notes where its step starts and ends. For a falling one, a node pose other
// than shown_ means the app has moved it, so the body jumps there and wakes.
void Body::ReadNode() {
    if (rigid_.isKinematicObject()) {
        leadFrom_ = rigid_.getWorldTransform();
        leadTo_ = Frame();
    } else if (motion_ && NodePose() != shown_) {
        previous_ = current_ = shown_ = NodePose();
        rigid_.setCenterOfMassTransform(Frame());
        rigid_.activate();
        // Rebuilding takes the body out of the world and back, which drops the contacts of the old
        // place.
        stale_ = true;
    }
    if (std::exchange(stale_, false)) Reshape();
    if (const Collider* first = shape_->Part(0))
        rigid_.setFriction(Bounded(first->material ? first->material->friction : first->friction, 0, 2));
}

// Only the origin is blended; the rotation is the final one from the start. Going from x = 0 to x
// = 2, a share of 0.25 gives 0.5.
void Body::Lead(float share) {
    if (!rigid_.isKinematicObject()) return;
    rigid_.setWorldTransform(
        btTransform(leadTo_.getBasis(), leadFrom_.getOrigin().lerp(leadTo_.getOrigin(), share)));
}

void Body::WriteNode() {
    if (!motion_) return;
    // A kinematic body follows its node, and a sleeping one has not moved, so neither writes back.
    if (!rigid_.isKinematicObject() && rigid_.isActive()) {
        const btTransform& frame = rigid_.getWorldTransform();
        const Vec3 position = FromBullet(frame * -centerOfMass_);
        const Quat rotation = FromBullet(frame.getRotation());
        Node& node = owner_.node();
        if (glm::distance(node.Position(), position) >= kLeastMove ||
            TurnBetween(node.Rotation(), rotation) >= kLeastTurn) {
            node.SetPosition(position);
            node.SetRotation(rotation);
        }
    }
    // Runs for resting bodies too: once two steps end in the same pose, ShowEased has nothing to
    // do.
    previous_ = std::exchange(current_, NodePose());
    shown_ = current_;
}

// A fraction of 0 shows the pose before the last step, and 1 the pose after it.
void Body::ShowEased(float fraction) {
    if (previous_ == current_) return;
    Show({Lerp(previous_.position, current_.position, fraction),
          glm::slerp(previous_.rotation, current_.rotation, fraction)});
}

void Body::ShowExact() {
    Show(current_);
}

void Body::Show(LocalPose pose) {
    // A node that the app has put elsewhere meanwhile stays there.
    if (NodePose() != shown_) return;
    owner_.node().SetLocalPosition(pose.position);
    owner_.node().localRotation = pose.rotation;
    shown_ = pose;
}

Body::LocalPose Body::NodePose() const {
    return {owner_.node().LocalPosition(), owner_.node().localRotation};
}

}  // namespace engine::bullet
