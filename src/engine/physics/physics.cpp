#include "engine/physics/physics.h"

#include <algorithm>
#include <chrono>

#include "engine/physics/bullet/link.h"

namespace engine {

using namespace bullet;

namespace {

constexpr int kSubsteps = 2;
constexpr int kSolverIterations = 20;
constexpr float kSecondsToFallAsleep = 0.5f;
/// Contacts and pair algorithms kept ready: a cabinet of dolls touches in far fewer places. Bullet's default
/// of 4,096 of each comes to over 4 MB, every page of it written as the pools are laid out; past these,
/// Bullet takes what it needs from the heap.
constexpr int kPooledContacts = 256;

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kPooledContacts;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kPooledContacts;
    return pools;
}

struct PairFilter : btOverlapFilterCallback {
    static const Body& BodyOf(const btBroadphaseProxy* proxy) {
        return Body::Of(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return BodyOf(a).Meets(BodyOf(b));
    }
};

struct Touch {
    Handle<Collider> a, b;
};

/// Two bodies by their owners' ids, the lower first.
using BodyPair = std::pair<ObjectId, ObjectId>;

}  // namespace

struct PhysicsWorld::State {
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    PairFilter filter;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<Body>> bodies;
    std::vector<std::unique_ptr<Link>> links;
    // What is shown joins at the next step or query, by when the app has put it in place.
    std::vector<Component*> waitingBodies;
    std::vector<Joint*> waitingJoints;
    // Sorted. The pairs that touched in the last step, and those found so far in this one; both keep their
    // room from step to step, as does the list of touches that have begun.
    std::vector<BodyPair> touching, seen;
    std::vector<Touch> begun;
    std::chrono::steady_clock::duration simulating{0};

    Body* Find(const Component* owner) {
        const auto found = std::ranges::find(bodies, owner, [](const auto& body) { return &body->Owner(); });
        return found == bodies.end() ? nullptr : found->get();
    }

    void Remove(Component& component) {
        std::erase(waitingBodies, &component);
        std::erase(waitingJoints, &component);
        std::erase_if(links, [&](const auto& link) { return link->Involves(component); });
        std::erase_if(bodies, [&](const auto& body) { return &body->Owner() == &component; });
    }

    bool TryLink(Joint& joint) {
        Body* anchor = Find(joint.connectedBody);
        Body* hanging = Find(joint.Get<Rigidbody>());
        if (anchor && hanging) links.push_back(std::make_unique<Link>(world, joint, *anchor, *hanging));
        return anchor && hanging;
    }

    void ReadScene() {
        for (Component* owner : std::exchange(waitingBodies, {}))
            bodies.push_back(std::make_unique<Body>(world, *owner));
        for (const auto& body : bodies) body->ReadNode();
        std::erase_if(waitingJoints, [&](Joint* joint) { return TryLink(*joint); });
        for (const auto& link : links) link->ReadJoint();
    }

    void Simulate() {
        const auto start = std::chrono::steady_clock::now();
        world.stepSimulation(Clock::kFixedDelta / kSubsteps, 0);
        simulating += std::chrono::steady_clock::now() - start;
    }

    /// Adds the pairs of bodies that touch now to `seen`, and those that have only just begun to `begun`.
    void FindTouches() {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            if (manifold.getNumContacts() == 0) continue;
            const Body& a = Body::Of(manifold.getBody0());
            const Body& b = Body::Of(manifold.getBody1());
            const BodyPair pair = std::minmax({a.Owner().Id(), b.Owner().Id()});
            const auto place = std::ranges::lower_bound(seen, pair);
            if (place != seen.end() && *place == pair) continue;
            seen.insert(place, pair);
            if (std::ranges::binary_search(touching, pair)) continue;
            const btManifoldPoint& point = manifold.getContactPoint(0);
            begun.push_back({a.GetShape().Part(point.m_index0), b.GetShape().Part(point.m_index1)});
        }
    }

    /// Calls `visit` with each solid collider on those layers, its shape and its pose in the world, if its
    /// bounding box in the world is one that `reaches` accepts. The exact tests cost far more than the boxes.
    template <class Reaches, class Visit>
    void ForEachSolid(std::uint32_t layerMask, Reaches reaches, Visit visit) {
        ReadScene();
        btVector3 min, max;
        for (const auto& body : bodies) {
            if (!body->IsSolidOn(layerMask)) continue;
            btCompoundShape& compound = body->GetShape().Compound();
            const btTransform& pose = body->Rigid().getWorldTransform();
            compound.getAabb(pose, min, max);
            if (!reaches(min, max)) continue;
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                const btTransform partPose = pose * compound.getChildTransform(i);
                compound.getChildShape(i)->getAabb(partPose, min, max);
                if (!reaches(min, max)) continue;
                btCollisionObject part;
                part.setCollisionShape(compound.getChildShape(i));
                part.setWorldTransform(partPose);
                visit(body->GetShape().Part(i), part);
            }
        }
    }
};

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<State>()) {
    gDeactivationTime = kSecondsToFallAsleep;
    state_->world.setGravity({0, -kGravity, 0});
    state_->world.getSolverInfo().m_numIterations = kSolverIterations;
    state_->world.getPairCache()->setOverlapFilterCallback(&state_->filter);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Refresh(Rigidbody& rigidbody) {
    state_->Remove(rigidbody);
    if (rigidbody.IsActiveAndEnabled()) state_->waitingBodies.push_back(&rigidbody);
}

void PhysicsWorld::Refresh(Collider& collider) {
    state_->Remove(collider);
    if (const auto* rigidbody = collider.node().GetInParents<Rigidbody>()) {
        if (Body* body = state_->Find(rigidbody)) body->Invalidate();
    } else if (collider.IsActiveAndEnabled()) {
        state_->waitingBodies.push_back(&collider);
    }
}

void PhysicsWorld::Refresh(Joint& joint) {
    state_->Remove(joint);
    if (joint.IsActiveAndEnabled()) state_->waitingJoints.push_back(&joint);
}

void PhysicsWorld::OnBeginFrame() {
    for (const auto& body : state_->bodies) body->ShowExact();
}

void PhysicsWorld::OnFixedStep() {
    state_->ReadScene();
    if (state_->bodies.empty()) return;

    state_->seen.clear();
    state_->begun.clear();
    for (int substep = 1; substep <= kSubsteps; ++substep) {
        for (const auto& body : state_->bodies) body->Lead(static_cast<float>(substep) / kSubsteps);
        state_->Simulate();
        state_->FindTouches();
    }
    std::swap(state_->touching, state_->seen);
    for (const auto& body : state_->bodies) body->WriteNode();

    for (const auto& [a, b] : state_->begun) {
        if (a && b) a->onEnter.Raise(*b);
        if (a && b) b->onEnter.Raise(*a);
    }
}

double PhysicsWorld::SimulationSeconds() const {
    return std::chrono::duration<double>(state_->simulating).count();
}

void PhysicsWorld::OnAnimate() {
    for (const auto& body : state_->bodies) body->ShowEased(Time().fixedFraction);
}

RayHit PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float distance, std::uint32_t layerMask) {
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(),
                         ToBullet(origin + glm::normalize(direction) * distance));
    btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
    // A box that the ray enters only beyond the nearest hit so far holds nothing nearer.
    const auto alongRay = [&](const btVector3& min, const btVector3& max) {
        btScalar enters = result.m_closestHitFraction;
        btVector3 normal;
        return btRayAabb(from.getOrigin(), to.getOrigin(), min, max, enters, normal);
    };
    RayHit nearest;
    state_->ForEachSolid(layerMask, alongRay, [&](Collider* collider, btCollisionObject& part) {
        const float before = result.m_closestHitFraction;
        btCollisionWorld::rayTestSingle(from, to, &part, part.getCollisionShape(), part.getWorldTransform(),
                                        result);
        if (result.m_closestHitFraction < before)
            nearest = {collider, result.m_closestHitFraction * distance};
    });
    return nearest;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, std::uint32_t layerMask) {
    struct Overlap : btCollisionWorld::ContactResultCallback {
        bool found = false;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            found |= point.getDistance() <= 0;
            return 0;
        }
    };
    btBoxShape shape(ToBullet(halfExtents));
    btCollisionObject box;
    box.setCollisionShape(&shape);
    box.getWorldTransform().setOrigin(ToBullet(center));

    const auto aroundBox = [&](const btVector3& min, const btVector3& max) {
        return TestAabbAgainstAabb2(min, max, ToBullet(center - halfExtents), ToBullet(center + halfExtents));
    };
    std::vector<Collider*> found;
    state_->ForEachSolid(layerMask, aroundBox, [&](Collider* collider, btCollisionObject& part) {
        Overlap overlap;
        state_->world.contactPairTest(&box, &part, overlap);
        if (overlap.found) found.push_back(collider);
    });
    return found;
}

}  // namespace engine
