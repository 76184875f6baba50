// Rigid bodies: drag, forces, frozen axes, teleports, blocking, child volumes, scale and copies,
// and the broad-phase box of a body whose volumes change.

#include <cmath>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/internal/physics_world.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

class PhysicsBodies : public ::testing::Test, public PhysicsScene {};

TEST_F(PhysicsBodies, DragSlowsByTheEngineFormulaEveryStep) {
    struct Case { float drag; };
    const Case cases[] = {{0}, {1}, {5}, {30}};
    std::vector<Rigidbody*> bodies;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SceneObject& o = Object("Body", {0, 0, 10.0f * static_cast<float>(i)});
        bodies.push_back(&Body(o, cases[i].drag));
        bodies.back()->SetVelocity({3, 0, 0});
    }
    const int steps = 10;
    Step(steps);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The velocity is damped first and the position then moves by the damped value. With drag
        // 5 and a step of 1/30 s, keep is 1 / (1 + 5/30) = 0.857, so 3 drops to 2.571 and the
        // first step moves 0.0857.
        const float keep = 1.0f / (1.0f + dt * cases[i].drag);
        float v = 3, x = 0;
        for (int s = 0; s < steps; ++s) {
            v *= keep;
            x += v * dt;
        }
        EXPECT_NEAR(bodies[i]->velocity().x, v, 1e-4f) << "drag " << cases[i].drag;
        EXPECT_NEAR(bodies[i]->position().x, x, 1e-4f) << "drag " << cases[i].drag;
    }
}

TEST_F(PhysicsBodies, InfiniteDragStopsDriftingButNotBlocking) {
    SceneObject& a = Object("A", {0, 0, 0});
    // With infinite drag, the factor 1 / (1 + dt × drag) becomes 0, so the velocity and both
    // forces below are gone by the end of each step.
    Rigidbody& body = Body(a, Infinity);
    Sphere(a, 0.5f);
    body.SetVelocity({5, 0, 0});
    body.AddForce({100, 0, 0});
    body.AddForce({3, 0, 0}, ForceMode::VelocityChange);
    Step(10);
    ExpectNear(a.transform().position(), {0, 0, 0}, 1e-6f);
    ExpectNear(body.velocity(), {0, 0, 0}, 1e-6f);

    // Moved into another body by its transform, it pushes the other away instead of passing.
    SceneObject& b = Object("B", {1.2f, 0, 0});
    Body(b, Infinity);
    Sphere(b, 0.5f);
    // A is carried 1.5 in total, past B's start at 1.2. The radii add up to 1, so a gap over 0.9
    // means B was pushed ahead with at most a tenth of overlap.
    for (int i = 0; i < 30; ++i) {
        a.transform().Translate({0.05f, 0, 0}, Space::World);
        Step();
    }
    const float gap = b.transform().position().x - a.transform().position().x;
    EXPECT_GT(gap, 0.9f);
    EXPECT_GT(b.transform().position().x, 1.5f);
}

TEST_F(PhysicsBodies, ForceModesChangeTheVelocityByTheirOwnMeasure) {
    struct Case { ForceMode mode; float mass; Vector3 amount; Vector3 expected; };
    // Every row uses mass 2. Force is scaled by the step and divided by mass, 6 / 30 / 2 = 0.1;
    // Acceleration skips the mass, giving 0.2; Impulse skips the step, 6 / 2 = 3; VelocityChange
    // skips both and stays 6.
    const Case cases[] = {
        {ForceMode::Force, 2, {6, 0, 0}, {6 * dt / 2, 0, 0}},
        {ForceMode::Acceleration, 2, {6, 0, 0}, {6 * dt, 0, 0}},
        {ForceMode::Impulse, 2, {0, 6, 0}, {0, 3, 0}},
        {ForceMode::VelocityChange, 2, {0, 0, 6}, {0, 0, 6}},
    };
    std::vector<Rigidbody*> bodies;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        bodies.push_back(&Body(Object("Body", {10.0f * static_cast<float>(i), 0, 0})));
        bodies.back()->SetMass(cases[i].mass);
        bodies.back()->AddForce(cases[i].amount, cases[i].mode);
        EXPECT_EQ(bodies.back()->velocity(), Vector3()) << "forces wait for the step";
    }
    Step();
    for (std::size_t i = 0; i < std::size(cases); ++i) ExpectNear(bodies[i]->velocity(), cases[i].expected, 1e-5f);
    Step();  // nothing is added twice
    for (std::size_t i = 0; i < std::size(cases); ++i) ExpectNear(bodies[i]->velocity(), cases[i].expected, 1e-5f);
}

TEST_F(PhysicsBodies, GravityIsOffUnlessAskedFor) {
    Rigidbody& floating = Body(Object("Floating", {0, 0, 0}));
    Rigidbody& falling = Body(Object("Falling", {5, 0, 0}));
    falling.SetUseGravity(true);
    Step(3);
    EXPECT_EQ(floating.position(), Vector3(0, 0, 0));
    EXPECT_NEAR(falling.velocity().y, Physics::gravity().y * 3 * dt, 1e-4f);
    EXPECT_LT(falling.position().y, 0.0f);
}

TEST_F(PhysicsBodies, FrozenAxesKeepTheirValue) {
    // A body kept on the plane: moving up or turning is refused, even when hit from above.
    SceneObject& o = Object("Flat", {0, 1, 0});
    Rigidbody& flat = Body(o);
    Sphere(o, 0.5f);
    flat.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    flat.SetVelocity({1, 4, 0});
    flat.SetAngularVelocity({2, 3, 4});
    // The hammer falls 0.2 per step and comes down off centre, so a hit would both push the ball
    // and turn it if either were free. After two steps it is at y = 2.2, still clear of the ball,
    // so the first x check sees undisturbed motion.
    SceneObject& hammer = Object("Hammer", {0.3f, 2.6f, 0.2f});
    Rigidbody& hammerBody = Body(hammer);
    hammerBody.SetVelocity({0, -6, 0});
    Sphere(hammer, 0.5f);
    Step(2);
    EXPECT_NEAR(o.transform().position().x, 2 * dt, 1e-5f);
    EXPECT_EQ(o.transform().position().y, 1.0f);
    Step(15);
    EXPECT_GT(hammerBody.velocity().y, -1.0f);  // stopped by a body that cannot give way
    EXPECT_EQ(o.transform().position().y, 1.0f);
    EXPECT_EQ(o.transform().rotation(), Quaternion::identity);
    EXPECT_EQ(flat.velocity().y, 0.0f);

    // Only the free axis turns.
    SceneObject& spinner = Object("Spinner", {10, 0, 0});
    Rigidbody& spin = Body(spinner);
    // Any angular drag would slow the turn; without it 3 rad/s over ten steps of 1/30 s gives a
    // yaw of 1 rad.
    spin.SetAngularDrag(0);
    spin.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    spin.SetAngularVelocity({2, 3, 4});
    Step(10);
    const Vector3 forward = spinner.transform().forward();
    EXPECT_NEAR(forward.y, 0, 1e-5f);
    EXPECT_NEAR(std::atan2(forward.x, forward.z), 3 * 10 * dt, 1e-3f);
}

TEST_F(PhysicsBodies, TransformWritesTeleportAndKeepTheVelocity) {
    SceneObject& o = Object("Mover", {0, 0, 0});
    Rigidbody& body = Body(o);
    Sphere(o, 0.5f);
    body.SetVelocity({3, 0, 0});
    Step();
    o.transform().SetPosition({0, 0, 20});
    EXPECT_EQ(body.position(), Vector3(0, 0, 20));
    EXPECT_TRUE(Physics::Raycast({0, 5, 20}, {0, -1, 0}));  // the volume came along at once
    Step();
    ExpectNear(o.transform().position(), {0.1f, 0, 20}, 1e-5f);
    ExpectNear(body.velocity(), {3, 0, 0}, 1e-5f);
    // The other direction: written to the body, the rotation shows on the transform after a step.
    // A yaw of 90° turns forward from +z to +x.
    body.SetRotation(Quaternion::Euler(0, 90, 0));
    Step();
    ExpectNear(o.transform().forward(), {1, 0, 0}, 1e-5f);
}

TEST_F(PhysicsBodies, ChildCollidersMoveWithTheirBodyAndBlockForIt) {
    SceneObject& root = Object("Root", {0, 0, 0});
    Rigidbody& body = Body(root);
    // Without this, a blow to the arm, 2 away from the root, could swing the body round instead of
    // halting it.
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    SceneObject& arm = Object("Arm", {2, 0, 0}, &root.transform());
    Sphere(arm, 0.5f);
    body.SetVelocity({0, 0, 3});
    Step(10);
    ExpectNear(arm.transform().position(), {2, 0, 1}, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(&hit.collider->sceneObject(), &arm);

    // A wall in the arm's way (but not the root's) stops the whole body.
    Box(Object("Wall", {2, 0, 3}), {2, 2, 1});
    // Unblocked, 30 steps would add 3 to z. The wall's near face is at z = 2.5 and the arm's
    // radius is 0.5, so the arm halts near 2, and 2.1 leaves a little slack. The wall spans x from
    // 1 to 3 and misses the root.
    Step(30);
    EXPECT_LT(arm.transform().position().z, 2.1f);
    EXPECT_LT(root.transform().position().z, 2.1f);
}

TEST_F(PhysicsBodies, KinematicBodiesAreMovedOnlyByTheirTransform) {
    SceneObject& k = Object("Kinematic", {0, 0, 0});
    Rigidbody& kinematic = Body(k);
    kinematic.SetIsKinematic(true);
    Sphere(k, 0.5f);
    kinematic.SetVelocity({3, 0, 0});
    kinematic.AddForce({0, 50, 0}, ForceMode::Impulse);
    // Centres 0.8 apart with radii adding to 1 start 0.2 deep in each other; only the dynamic body
    // gives way.
    SceneObject& d = Object("Dynamic", {0.8f, 0, 0});
    Body(d, Infinity);
    Sphere(d, 0.5f);
    Step(10);
    EXPECT_EQ(k.transform().position(), Vector3(0, 0, 0));
    EXPECT_GT(d.transform().position().x, 0.95f);  // pushed out of the kinematic one
    kinematic.SetIsKinematic(false);
    kinematic.SetVelocity({0, 0, -3});
    Step();
    EXPECT_LT(k.transform().position().z, 0.0f);
}

TEST_F(PhysicsBodies, VolumesFollowTheirObjectsScale) {
    struct Case { const char* what; std::function<void(SceneObject&)> add; Vector3 scale; Vector3 from, direction; float distance; };
    // Builds an adder for a capsule of radius 0.5 and full height 3; direction 0, 1 or 2 picks the
    // x, y or z axis.
    auto capsule = [](int direction) {
        return [direction](SceneObject& o) {
            auto& c = o.AddComponent<CapsuleCollider>();
            c.SetRadius(0.5f);
            c.SetHeight(3);
            c.SetDirection(direction);
        };
    };
    // Each ray starts 5 from the centre, so the distance is 5 minus the scaled reach. A sphere
    // takes the largest scale, 0.5 × 3 = 1.5, giving 3.5. A capsule's length follows the scale
    // along its axis, 1.5 × 2 = 3 giving 2, and its radius the scale across it, 0.5 × 3 = 1.5
    // giving 3.5.
    const Case cases[] = {
        {"sphere, largest component", [](SceneObject& o) { Sphere(o, 0.5f); }, {1, 3, 1}, {5, 0, 0}, {-1, 0, 0}, 3.5f},
        {"box along x", [](SceneObject& o) { Box(o, {1, 2, 1}); }, {2, 1, 1}, {5, 0, 0}, {-1, 0, 0}, 4.0f},
        {"box along y", [](SceneObject& o) { Box(o, {1, 2, 1}); }, {2, 1.5f, 1}, {0, 5, 0}, {0, -1, 0}, 3.5f},
        {"capsule x tip", capsule(0), {2, 1, 1}, {5, 0, 0}, {-1, 0, 0}, 2.0f},
        {"capsule y tip", capsule(1), {1, 1, 1}, {0, 5, 0}, {0, -1, 0}, 3.5f},
        {"capsule z side", capsule(2), {1, 3, 1}, {0, 5, 0}, {0, -1, 0}, 3.5f},
        {"capsule z tip", capsule(2), {1, 1, 0.5f}, {0, 0, -5}, {0, 0, 1}, 4.25f},
    };
    for (const Case& c : cases) {
        SceneObject& o = Object(c.what, {0, 0, 0});
        o.transform().SetLocalScale(c.scale);
        c.add(o);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.from, c.direction, hit)) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f) << c.what;
        DestroyImmediate(o);
    }

    // Scaling a parent at run time grows the volumes below it.
    SceneObject& holder = Object("Holder", {0, 0, 0});
    SceneObject& ball = Object("Ball", {1, 0, 0}, &holder.transform());
    Sphere(ball, 0.5f);
    holder.transform().SetLocalScale({2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {-1, 0, 0}, hit));
    // The ball's offset 1 and its radius 0.5 both double: 2 + 1 = 3.
    EXPECT_NEAR(hit.point.x, 3.0f, 2e-3f);
}

TEST_F(PhysicsBodies, BoundsHoldTheScaledVolume) {
    SceneObject& o = Object("O", {1, 2, 3});
    o.transform().SetLocalScale({2, 1, 1});
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.SetDirection(CapsuleCollider::ZAxis);
    capsule.SetHeight(4);
    capsule.SetRadius(0.5f);
    capsule.SetCenter({0, 0, 1});
    Bounds b = capsule.bounds();
    ExpectNear(b.center, {1, 2, 4}, 1e-5f);
    ExpectNear(b.extents, {1, 1, 2}, 1e-5f);  // radius 0.5 × 2 across, half length 2 along z
    // The yaw turns the local +z offset to +x, so the centre moves from (1, 2, 4) to (2, 2, 3) and
    // the long extent moves from z to x.
    o.transform().SetEulerAngles({0, 90, 0});
    b = capsule.bounds();
    ExpectNear(b.center, {2, 2, 3}, 1e-5f);
    ExpectNear(b.extents, {2, 1, 1}, 1e-5f);
}

TEST_F(PhysicsBodies, InstantiatedCopiesSimulateOnTheirOwn) {
    SceneObject& original = Object("Creature", {0, 0, 0});
    Rigidbody& body = Body(original);
    Sphere(original, 0.5f);
    SceneObject& sensor = Object("Sensor", {0, 0, 0}, &original.transform());
    Sphere(sensor, 2, true);
    // Food is 6 from the original, whose sensor reaches 2, so only a sensor on the copy at x = 5
    // can touch it.
    auto& log = Object("Food", {6, 0, 0}).AddComponent<ContactLog>();
    Sphere(log.sceneObject(), 0.25f, true);
    body.SetVelocity({0, 0, 1});
    Step();

    SceneObject& copy = Instantiate(original, {5, 0, 0}, Quaternion::identity);
    auto* copyBody = copy.GetComponent<Rigidbody>();
    ASSERT_NE(copyBody, &body);
    EXPECT_EQ(copyBody->velocity(), Vector3(0, 0, 1));
    // The copy's velocity is changed after it was seen to match, so the two bodies part: 10 steps
    // take the original about +0.33 and the copy -1 along z.
    copyBody->SetVelocity({0, 0, -3});
    Step(10);
    EXPECT_GT(original.transform().position().z, 0.3f);
    EXPECT_LT(copy.transform().position().z, -0.9f);
    EXPECT_EQ(log.Count("enter Sensor"), 1);  // the copy's sensor, not the original's

    // The copy has to keep colliding and moving once the original is gone, so it may not lean on
    // anything the original owns.
    DestroyImmediate(original);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 5, copy.transform().position().z}, {0, -1, 0}, hit));
    // The sensor is a child with radius 2 around the ball, so a ray that stopped at triggers would
    // name the child instead.
    EXPECT_EQ(&hit.collider->sceneObject(), &copy);
    Step();
    EXPECT_LT(copy.transform().position().z, -1.0f);
}

TEST_F(PhysicsBodies, AddingABodyAdoptsTheCollidersBelowIt) {
    SceneObject& root = Object("Root", {0, 0, 0});
    SceneObject& arm = Object("Arm", {2, 0, 0}, &root.transform());
    auto& armCollider = Sphere(arm, 0.5f);
    EXPECT_EQ(armCollider.attachedRigidbody(), nullptr);
    Rigidbody& body = Body(root);
    EXPECT_EQ(armCollider.attachedRigidbody(), &body);
    body.SetVelocity({0, 3, 0});
    Step(10);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);

    // Disabling the body frees the collider but leaves it in the world: the ray still hits it, now
    // with no rigidbody.
    body.SetEnabled(false);
    EXPECT_EQ(armCollider.attachedRigidbody(), nullptr);
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    Step(5);
    EXPECT_NEAR(root.transform().position().y, 1.0f, 1e-4f);  // no longer simulated
}

TEST(PhysicsBodyBounds, ShrinkWhenAVolumeLeavesTheBody) {
    // A body with a small ball and a large child volume. Once that volume stops being part of
    // the body's solid shape, the body's box is the ball's again.
    struct Case {
        const char* what;
        std::function<void(Collider&)> shrink;
    };
    const Case cases[] = {
        {"became a trigger", [](Collider& c) { c.SetIsTrigger(true); }},
        {"disabled", [](Collider& c) { c.SetEnabled(false); }},
        {"made smaller", [](Collider& c) { static_cast<SphereCollider&>(c).SetRadius(0.2f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsScene scene;
        SceneObject& root = PhysicsScene::Object("Root", {0, 0, 0});
        // Kinematic, so the body stays at the origin and its reach along z depends on its volumes
        // alone.
        PhysicsScene::Body(root).SetIsKinematic(true);
        PhysicsScene::Sphere(root, 0.5f);
        auto& large = PhysicsScene::Sphere(PhysicsScene::Object("Large", {0, 0, 0}, &root.transform()), 6);
        // How far along +z the broad phase sees the body's own Bullet object reach.
        auto reach = [] {
            // upcast gives null for objects that are not rigid bodies, so the first match is
            // taken; -1 makes the checks fail if there is none.
            const btCollisionObjectArray& objects = Physics::current()->world().bullet().getCollisionObjectArray();
            for (int i = 0; i < objects.size(); ++i)
                if (btRigidBody::upcast(objects[i])) return objects[i]->getBroadphaseHandle()->m_aabbMax.z();
            return -1.0f;
        };
        scene.Step();
        ASSERT_GT(reach(), 5.0f);
        c.shrink(large);
        scene.Step();
        // Back to the ball's radius; the tolerance leaves room for the margin Bullet adds around a
        // box.
        EXPECT_NEAR(reach(), 0.5f, 0.1f);
    }
}

}  // namespace
}  // namespace physics_test
