/*
 * Spawns bodies from markup, lets simulated time pass with Wait or Step, and then compares where
 * they ended up with what the geometry predicts. The fixture's helpers supply the shared scenery:
 * a ground whose top is at y = 0, a ball above it, and a rig of jointed bodies. Expected values
 * follow from those sizes, so a change to a helper's markup shifts the numbers in the tests that
 * use it.
 */
#include "engine/physics/physics.h"

#include <malloc.h>

#include <cmath>

#include "support/engine_test.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace engine {
namespace {

class PhysicsTest : public EngineTest {
protected:
    // The box is centred at y = -1 and 2 high, so its top is at y = 0 and a ball of radius 0.5
    // rests with its centre at 0.5.
    Collider& Ground(std::string_view attributes = "") {
        const auto xml =
            fmt::format(R"(<BoxCollider name="g" center="0 -1 0" size="40 2 40" {}/>)", attributes);
        return *Spawn(xml).Get<Collider>();
    }
    /// A weight that hangs from a hook on a rope, and a flap on a spring hinge below it; neither sleeps.
    Node& Rig() {
        return Spawn(R"(<Node name="rig">
            <Rigidbody name="hook" isKinematic="true" position="0 10 0"/>
            <RopeJoint name="weight" position="0 9 0" connectedBody="hook"><Rigidbody mass="50" canSleep="false"/></RopeJoint>
            <HingeJoint name="flap" position="0 9 0" connectedBody="weight" startAngle="10">
              <spring spring="3000" damper="100" targetPosition="40"/><Rigidbody inertia="4" canSleep="false"/>
            </HingeJoint></Node>)");
    }
    Node& Ball(std::string_view attributes) {
        return Spawn(fmt::format(R"(<Node name="b" {}><Rigidbody/><SphereCollider/></Node>)", attributes));
    }
};

TEST_F(PhysicsTest, ABodyFallsThroughATriggerAndComesToRestWithOneEventEach) {
    int landings = 0, entries = 0;
    Ground().onEnter.Listen({&Scene(), [&] { ++landings; }});
    Node& ball = Ball(R"(position="0 4 0")");
    Node& gate = Spawn(R"(<BoxCollider name="gate" position="0 2.5 0" isTrigger="true"/>)");
    // The comparison adds 1 for the ball and 0 for any other collider, so a stray entry does not
    // count.
    gate.Get<Collider>()->onEnter.Listen(
        {&gate, [&](Collider& other) { entries += &other.node() == &ball; }});
    Wait(3);
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.02f);
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(entries, 1);
}

TEST_F(PhysicsTest, LayersAndFamiliesLetBodiesPass) {
    Collider& ground = Ground(R"(onlyLayers="14")");
    // The ground and kin get the same family, so kin falls through although its layer matches. The
    // balls stand 3 apart so that they cannot touch one another.
    ground.family = &Scene();
    Node& stopped = Ball(R"(position="0 1 0" layer="14")");
    Node& otherLayer = Ball(R"(position="3 1 0")");
    Node& kin = Ball(R"(position="6 1 0" layer="14")");
    kin.Get<Collider>()->family = &Scene();
    Wait(1);
    EXPECT_GT(stopped.Position().y, 0);
    EXPECT_LT(otherLayer.Position().y, -3);
    EXPECT_LT(kin.Position().y, -3);
}

TEST_F(PhysicsTest, AHiddenNodeLeavesTheWorldAndRejoinsWhereItIsPut) {
    Ground();
    Node& ball = Ball(R"(position="0 9 0")");
    Wait(0.25);
    ball.SetActive(false);
    const Vec3 left = ball.Position();
    Wait(1);
    EXPECT_EQ(ball.Position(), left);
    // The ray ends at y = 1, short of the ground's top at 0, so the hidden ball is the one thing
    // it could have hit.
    EXPECT_FALSE(Physics().Raycast({0, 20, 0}, {0, -1, 0}, 19, LayerMask(0)));

    ball.SetActive(true);
    Wait(2);
    ball.SetPosition({5, 2, 0});
    Wait(2);
    EXPECT_NEAR(glm::distance(ball.Position(), Vec3(5, 0.5f, 0)), 0, 0.05f);
}

TEST_F(PhysicsTest, QueriesSeeTheNearestSolidPartOnTheirLayers) {
    Ground();
    Node& pair = Spawn(R"(<Node name="pair" layer="14"><Rigidbody isKinematic="true"/>
        <SphereCollider center="0 2 0"/><CapsuleCollider from="-1 4 0" to="1 4 0" radius="0.2"/></Node>)");
    Collider* sphere = pair.Get<SphereCollider>();
    Collider* capsule = pair.Get<CapsuleCollider>();
    const RayHit hit = Physics().Raycast({0, 9, 0}, {0, -1, 0}, 20, LayerMask(14));
    EXPECT_EQ(hit.collider, capsule);
    // The capsule's axis lies at y = 4 and its radius is 0.2, so a ray from 9 meets it after 4.8.
    // The next ray, 4.5 long, stops short of it.
    EXPECT_NEAR(hit.distance, 9 - 4.2f, 0.01f);
    EXPECT_FALSE(Physics().Raycast({0, 9, 0}, {0, -1, 0}, 4.5f, LayerMask(14)));
    // The vector holds half extents: the box reaches up to y = 1.8 and so into the sphere, whose
    // lowest point is 1.5.
    EXPECT_EQ(Physics().OverlapBox({0, 0.8f, 0}, Vec3(1), LayerMask(14)), std::vector{sphere});
    // This box overlaps the sphere's bounds but not the sphere: its nearest edge, at (0.4, 1.6),
    // is about 0.57 from the centre (0, 2), more than the radius of 0.5.
    EXPECT_TRUE(Physics().OverlapBox({1.4f, 0.6f, 0}, Vec3(1), LayerMask(14)).empty());

    capsule->SetEnabled(false);
    EXPECT_EQ(Physics().Raycast({0, 9, 0}, {0, -1, 0}, 20, LayerMask(14)).collider, sphere);
}

TEST_F(PhysicsTest, ARopePaysOutAndAHingeFollowsItsSpring) {
    Node& rig = Rig();
    rig.GetInChildren<RopeJoint>()->length = 3;
    Wait(2);
    EXPECT_NEAR(rig.Find("weight")->Position().y, 7, 0.05f);
    // The flap starts at 10 degrees and its spring aims for 40, a turn of 30, and the sine of 30
    // degrees is 0.5.
    EXPECT_NEAR((rig.Find("flap")->Rotation() * Vec3(0, -1, 0)).x, -0.5f, 0.02f);

    rig.Find("hook")->DestroyNow();
    Wait(1);
    EXPECT_LT(rig.Find("flap")->Position().y, 0);
}

TEST_F(PhysicsTest, ABodyThatNeverSleepsLeavesItsNodeAloneOnceItHangsAtRest) {
    Node& rig = Rig();
    Wait(4);
    Node& weight = *rig.Find("weight");
    Node& flap = *rig.Find("flap");
    const Mat4 weightAt = weight.WorldMatrix(), flapAt = flap.WorldMatrix();
    // The matrices are compared exactly, so the least jitter of a body that is still being
    // simulated fails the test.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        ASSERT_EQ(weight.WorldMatrix(), weightAt) << "frame " << frame;
        ASSERT_EQ(flap.WorldMatrix(), flapAt) << "frame " << frame;
    }
    // It still answers a push.
    rig.Find("hook")->SetPosition({0.5f, 10, 0});
    Wait(0.5);
    EXPECT_GT(weight.Position().x, 0.2f);
}

TEST_F(PhysicsTest, MotionIsSmoothAtFrameRatesAboveTheFixedStep) {
    Node& ball = Ball("");
    Wait(0.5);
    for (int frame = 0; frame < 20; ++frame) {
        const float before = ball.Position().y;
        engine->Step(0.005);
        // 0.055 in 0.005 seconds is a speed of 11. The margin allows for the speed gained over the
        // 20 frames, but not for a frame that stands still or makes up for one that did.
        EXPECT_NEAR(before - ball.Position().y, 0.055f, 0.015f);
    }
}

TEST_F(PhysicsTest, AbsurdValuesHarmNoOtherBody) {
    Ground();
    Node& sane = Ball(R"(position="0 1 0")");
    Node& absurd = Spawn(R"(<Node name="absurd" position="1e30 0 0" scale="0 1e30 -1">
        <Rigidbody mass="-1" inertia="1e38" drag="-9"/><SphereCollider radius="1e30"/>
        <CapsuleCollider from="0" to="0" radius="-1"/><BoxCollider size="0" center="1e38"/></Node>)");
    // NaN fails every ordered comparison, so a check such as x < 0 does not catch it. The 1e30
    // values overflow a float once squared.
    absurd.Get<Rigidbody>()->centerOfMass.x = NAN;
    Wait(1);
    EXPECT_NEAR(sane.Position().y, 0.5f, 0.02f);
    EXPECT_TRUE(std::isfinite(absurd.Position().y));
}

/// What the heap holds now, as the allocator in use counts it.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer puts its own allocator in place of glibc's, whose counters then miss these
    // allocations.
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST_F(PhysicsTest, AnEmptyWorldHoldsLittleMemory) {
    const std::size_t before = HeapInUse();
    const auto world = std::make_unique<PhysicsWorld>();
    // The world must still be alive at this second reading, or its memory would already be back in
    // the heap. The limit is 1 MiB.
    EXPECT_LT(HeapInUse() - before, std::size_t(1) << 20);
}

}  // namespace
}  // namespace engine
