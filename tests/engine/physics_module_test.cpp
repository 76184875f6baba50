// The physics module's life in the engine: joining late, scene loads, quitting, and volumes
// that change their body.

#include "physics_fixture.h"

namespace physics_test {
namespace {

// A bare Engine is used because the PhysicsScene constructor adds the module at once; here the
// components must exist before physics does, so the step length is set by hand.
TEST(PhysicsModule, JoinsTheBodiesAndCollidersThatAlreadyExist) {
    Engine engine(PhysicsScene::Config());
    Time::fixedDeltaTime = dt;
    SceneObject& ball = SceneObject::Create("Ball");
    auto& body = ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>();
    SceneObject& off = SceneObject::Create("Off");
    off.AddComponent<SphereCollider>().SetEnabled(false);
    off.transform().SetPosition({0, 0, 3});
    // Without the module the ray finds nothing, though Ball lies under it, so the hit below comes
    // from the joining.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));

    engine.AddModule(std::make_unique<Physics>());
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    // Off stands right under this ray, but its collider was disabled before the module came and
    // stays out of queries.
    EXPECT_FALSE(Physics::Raycast({0, 5, 3}, {0, -1, 0}));
    body.SetVelocity({3, 0, 0});
    // Ten steps of 1/30 s at 3 units per second make 1 unit, which shows that the body joined as
    // well as its collider.
    engine.StepFrames(10);
    EXPECT_NEAR(ball.transform().position().x, 1.0f, 1e-4f);
}

TEST(PhysicsModule, ObjectsReplacedByASceneLoadLeaveWithoutReports) {
    PhysicsScene scene;
    SceneObject& keeper = PhysicsScene::Object("Keeper", {0, 0, 0});
    // The log has to outlive both loads, since its counts run on from one scene to the next.
    KeepOnSceneLoad(keeper);
    PhysicsScene::Sphere(keeper, 2, true);
    auto& log = keeper.AddComponent<ContactLog>();
    // Both scenes build a visitor of the same name inside Keeper's trigger (1 + 0.5 is less than
    // the radius 2), so the enter counts add up.
    auto build = [] {
        SceneObject& visitor = PhysicsScene::Object("Visitor", {1, 0, 0});
        PhysicsScene::Body(visitor);
        PhysicsScene::Sphere(visitor, 0.5f);
    };
    SceneManager::current().Register(0, "First", build);
    SceneManager::current().Register(1, "Second", build);
    SceneManager::current().Load(0);
    scene.Step(2);
    EXPECT_EQ(log.Count("enter Visitor"), 1);

    SceneManager::current().Load(1);
    scene.Step();  // the load happens at the end of this frame
    EXPECT_EQ(log.Count("exit Visitor"), 0);
    scene.Step();
    EXPECT_EQ(log.Count("enter Visitor"), 2);  // the new scene's visitor
}

TEST(PhysicsModule, NothingIsReportedAfterTheApplicationAskedToQuit) {
    PhysicsScene scene;
    SceneObject& zone = PhysicsScene::Object("Zone", {0, 0, 0});
    PhysicsScene::Sphere(zone, 2, true);
    auto& log = zone.AddComponent<ContactLog>();
    SceneObject& visitor = PhysicsScene::Object("Visitor", {1, 0, 0});
    PhysicsScene::Body(visitor);
    PhysicsScene::Sphere(visitor, 0.5f);
    scene.Step();
    // Quit comes before the destroy. The visitor is still inside the zone and no step follows, so
    // an exit would have to come from the removal itself.
    Engine::current().Quit();
    DestroyImmediate(visitor);
    EXPECT_EQ(log.Count("exit Visitor"), 0);
}

TEST(PhysicsModule, VolumesFollowTheBodyTheyAreMovedUnder) {
    PhysicsScene scene;
    SceneObject& root = PhysicsScene::Object("Root", {0, 0, 0});
    Rigidbody& body = PhysicsScene::Body(root);
    PhysicsScene::Sphere(root, 0.5f);
    // A solid part and a mesh surface start on their own, then join the body.
    SceneObject& part = PhysicsScene::Object("Part", {0, 0, 2});
    auto& partCollider = PhysicsScene::Sphere(part, 0.5f);
    SceneObject& skin = PhysicsScene::Object("Skin", {0, 0, -2});
    auto& surface = skin.AddComponent<MeshCollider>();
    surface.SetSharedMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 1, 2, 0, 2, 3});
    part.transform().SetParent(&root.transform());
    skin.transform().SetParent(&root.transform());
    // Brings the new parents into physics without a step, so that the owners can be checked before
    // anything moves.
    Physics::SyncTransforms();
    EXPECT_EQ(partCollider.attachedRigidbody(), &body);
    EXPECT_EQ(surface.attachedRigidbody(), &body);

    body.SetVelocity({3, 0, 0});
    scene.Step(10);
    // The body is now at x = 1. The part's sphere reached from x = -0.5 to 0.5 at the start, so
    // this ray meets it because it was carried along.
    for (Vector3 probe : {Vector3(1, 5, 2), Vector3(1, 5, -2)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(probe, {0, -1, 0}, hit)) << probe.z;
        EXPECT_EQ(hit.rigidbody, &body);
    }
    // Taken off again, the part stays where it is while the body moves on.
    part.transform().SetParent(nullptr);
    scene.Step(10);
    EXPECT_EQ(partCollider.attachedRigidbody(), nullptr);
    EXPECT_TRUE(Physics::Raycast({1, 5, 2}, {0, -1, 0}));
    // With the body at x = 2 the surface spans x = 1 to 3. It covered 0.5 ten steps ago and has
    // left it, while 2 is its middle.
    EXPECT_FALSE(Physics::Raycast({0.5f, 5, -2}, {0, -1, 0}));
    EXPECT_TRUE(Physics::Raycast({2, 5, -2}, {0, -1, 0}));
}

}  // namespace
}  // namespace physics_test
