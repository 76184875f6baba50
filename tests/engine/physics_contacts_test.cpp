// Trigger and collision reports: their sequence as bodies move, their ends when colliders go
// away, the contact normal, and callbacks that change the world while reports are delivered.

#include "physics_fixture.h"

namespace physics_test {
namespace {

using Events = std::vector<std::string>;

// A static trigger sphere of radius 1 at the origin, and a body whose collider sits on a child.
struct ZoneAndBall : PhysicsScene {
    ZoneAndBall()
        : zone(Object("Zone", {0, 0, 0})), ball(Object("Ball", {-3, 0, 0})), skin(Object("Skin", {-3, 0, 0}, &ball.transform())) {
        Sphere(zone, 1.0f, true);
        zoneLog = &zone.AddComponent<ContactLog>();
        body = &Body(ball);
        ballLog = &ball.AddComponent<ContactLog>();
        skinCollider = &Sphere(skin, 0.5f);
        skinLog = &skin.AddComponent<ContactLog>();
    }

    void PlaceBall(float x) { ball.transform().SetPosition({x, 0, 0}); }

    SceneObject& zone;
    SceneObject& ball;
    SceneObject& skin;
    Rigidbody* body;
    SphereCollider* skinCollider;
    ContactLog *zoneLog, *ballLog, *skinLog;
};

class PhysicsContacts : public ::testing::Test, public ZoneAndBall {};

TEST_F(PhysicsContacts, EnterStayAndExitFollowABodyThroughATrigger) {
    struct Frame { float x; Events zone; Events skin; };
    const Frame frames[] = {
        {-3.0f, {}, {}},
        {-1.2f, {"enter Skin", "stay Skin"}, {"enter Zone", "stay Zone"}},
        {0.0f, {"stay Skin"}, {"stay Zone"}},
        {1.0f, {"stay Skin"}, {"stay Zone"}},
        {3.0f, {"exit Skin"}, {"exit Zone"}},
        {3.0f, {}, {}},
    };
    for (const Frame& f : frames) {
        zoneLog->events.clear();
        skinLog->events.clear();
        ballLog->events.clear();
        PlaceBall(f.x);
        Step();
        EXPECT_EQ(zoneLog->events, f.zone) << "ball at " << f.x;
        EXPECT_EQ(skinLog->events, f.skin) << "ball at " << f.x;
        // The body's object hears what its child collider hears.
        EXPECT_EQ(ballLog->events, f.skin) << "ball at " << f.x;
    }
}

TEST_F(PhysicsContacts, BodiesMovedByTheSimulationEnterAndLeave) {
    body->SetVelocity({6, 0, 0});  // 0.2 per step: through the zone in about 15 steps
    Step(60);
    EXPECT_EQ(zoneLog->Count("enter Skin"), 1);
    EXPECT_EQ(zoneLog->Count("exit Skin"), 1);
    EXPECT_GE(zoneLog->Count("stay Skin"), 10);
    EXPECT_EQ(zoneLog->events.back(), "exit Skin");
    EXPECT_GT(ball.transform().position().x, 3.0f);
}

TEST(PhysicsContactEnds, ExitIsReportedWhenTheColliderGoesAway) {
    struct Case {
        const char* what;
        std::function<void(ZoneAndBall&)> act;
    };
    const Case cases[] = {
        {"collider disabled", [](ZoneAndBall& t) { t.skinCollider->SetEnabled(false); }},
        {"object deactivated", [](ZoneAndBall& t) { t.skin.SetActive(false); }},
        {"body object deactivated", [](ZoneAndBall& t) { t.ball.SetActive(false); }},
        {"destroyed now", [](ZoneAndBall& t) { DestroyImmediate(t.skin); }},
        {"destroyed at the end of the frame", [](ZoneAndBall& t) { Destroy(t.ball); }},
        {"collider destroyed", [](ZoneAndBall& t) { DestroyImmediate(*t.skinCollider); }},
        {"became a trigger", [](ZoneAndBall& t) { t.skinCollider->SetIsTrigger(true); }},
        {"zone became solid", [](ZoneAndBall& t) { t.zone.GetComponent<SphereCollider>()->SetIsTrigger(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoneAndBall t;
        t.PlaceBall(0);
        t.Step();
        ASSERT_EQ(t.zoneLog->Count("enter Skin"), 1);
        c.act(t);
        t.Step();
        EXPECT_EQ(t.zoneLog->Count("exit Skin"), 1);
        t.Step(2);
        EXPECT_EQ(t.zoneLog->Count("exit Skin"), 1);
        // After the exit the pair either stays gone or starts again with an enter.
        auto exit = std::find(t.zoneLog->events.begin(), t.zoneLog->events.end(), "exit Skin");
        if (exit + 1 != t.zoneLog->events.end()) {
            EXPECT_TRUE(exit[1] == "enter Skin" || exit[1] == "collision Skin") << exit[1];
        }
    }
}

TEST_F(PhysicsContacts, SwitchingTheTriggerFlagStartsTheOtherKindOfContact) {
    PlaceBall(0);
    Step();
    auto& zoneCollider = *zone.GetComponent<SphereCollider>();
    zoneCollider.SetIsTrigger(false);
    // The exit comes at once, before any further step.
    EXPECT_EQ(zoneLog->events.back(), "exit Skin");
    EXPECT_EQ(skinLog->events.back(), "exit Zone");
    Step();
    EXPECT_EQ(zoneLog->events.back(), "collision Skin");
    EXPECT_EQ(ballLog->events.back(), "collision Zone");
    zoneCollider.SetIsTrigger(true);
    body->SetVelocity({});
    PlaceBall(0);
    Step();
    EXPECT_EQ(zoneLog->Count("enter Skin"), 2);
}

TEST_F(PhysicsContacts, PairsNeedABodyAndNeverJoinABodyToItself) {
    // Two triggers on bodies report to each other.
    SceneObject& a = Object("A", {10, 0, 0});
    Body(a).SetIsKinematic(true);
    Sphere(a, 1, true);
    auto& aLog = a.AddComponent<ContactLog>();
    SceneObject& b = Object("B", {11, 0, 0});
    Body(b).SetIsKinematic(true);
    Sphere(b, 1, true);
    // A static trigger over a static solid: neither has a body.
    SceneObject& still = Object("Still", {20, 0, 0});
    Sphere(still, 1, true);
    auto& stillLog = still.AddComponent<ContactLog>();
    Box(Object("Rock", {20.5f, 0, 0}), {1, 1, 1});
    // A body's own trigger inside its own solid collider.
    SceneObject& c = Object("C", {30, 0, 0});
    Body(c);
    Sphere(c, 1);
    SceneObject& sensor = Object("Sensor", {30, 0, 0}, &c.transform());
    Sphere(sensor, 2, true);
    auto& sensorLog = sensor.AddComponent<ContactLog>();
    Step();
    EXPECT_EQ(aLog.events, (Events{"enter B", "stay B"}));
    EXPECT_TRUE(stillLog.events.empty());
    EXPECT_TRUE(sensorLog.events.empty());
}

TEST_F(PhysicsContacts, CollisionNormalPointsFromTheOtherBodyTowardsTheReceiver) {
    SceneObject& wall = Object("Wall", {2, 0, 0});
    Box(wall, {1, 4, 4});
    auto& wallLog = wall.AddComponent<ContactLog>();
    body->SetDrag(Infinity);
    PlaceBall(0.98f);  // the skin's surface rests 0.02 short of the wall's face at x = 1.5
    Step();
    ASSERT_TRUE(wallLog.collisions.empty());
    PlaceBall(1.02f);
    Step();
    ASSERT_EQ(wallLog.collisions.size(), 1u);
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    const Collision& seenByWall = wallLog.collisions[0];
    EXPECT_EQ(seenByWall.rigidbody, body);
    EXPECT_EQ(seenByWall.collider, skinCollider);
    ASSERT_GE(seenByWall.contactCount(), 1);
    ExpectNear(seenByWall.GetContact(0).normal, {1, 0, 0}, 1e-3f);
    EXPECT_NEAR(seenByWall.GetContact(0).point.x, 1.5f, 0.05f);
    EXPECT_LT(seenByWall.GetContact(0).separation, 0.0f);
    const Collision& seenByBall = ballLog->collisions[0];
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    ExpectNear(seenByBall.GetContact(0).normal, {-1, 0, 0}, 1e-3f);

    // Pushing the other body against the normal throws it away from the receiver.
    body->SetDrag(0);
    body->SetVelocity({});
    body->AddForce(seenByWall.GetContact(0).normal * -30.0f);
    Step(5);
    EXPECT_LT(body->velocity().x, 0.0f);
    EXPECT_LT(ball.transform().position().x, 1.0f);
}

TEST_F(PhysicsContacts, CallbacksMayDestroyWhatTheyTouch) {
    SceneObject& other = Object("Other", {0, 0.3f, 0});
    Body(other);
    Sphere(other, 0.5f);
    auto otherHeard = std::make_shared<bool>(false);
    other.AddComponent<ContactLog>().onEnter = [otherHeard](Collider&) { *otherHeard = true; };
    zoneLog->onEnter = [](Collider& c) { DestroyImmediate(c.sceneObject()); };
    PlaceBall(0);
    Step();
    EXPECT_EQ(zoneLog->events, (Events{"enter Skin", "exit Skin", "enter Other", "exit Other"}));
    EXPECT_FALSE(*otherHeard);  // its side came second and was gone by then
    EXPECT_EQ(World::current().Find("Skin"), nullptr);
    EXPECT_EQ(World::current().Find("Other"), nullptr);
    Step();
    EXPECT_EQ(zoneLog->events.size(), 4u);
}

TEST(PhysicsContactEnds, CallbacksMaySwitchOffColliders) {
    struct Case {
        const char* what;
        std::function<void(ZoneAndBall&)> arm;
    };
    const Case cases[] = {
        {"the receiver's own collider",
         [](ZoneAndBall& t) { t.skinLog->onStay = [&t](Collider&) { t.skinCollider->SetEnabled(false); }; }},
        {"the other side's collider",
         [](ZoneAndBall& t) { t.skinLog->onStay = [](Collider& zone) { zone.SetEnabled(false); }; }},
        {"the receiver's object",
         [](ZoneAndBall& t) { t.skinLog->onEnter = [&t](Collider&) { t.ball.SetActive(false); }; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoneAndBall t;
        c.arm(t);
        t.PlaceBall(0);
        t.Step(3);
        // Each side hears at most one exit, and nothing after it.
        for (ContactLog* log : {t.zoneLog, t.skinLog}) {
            const std::string other = log == t.zoneLog ? "Skin" : "Zone";
            EXPECT_LE(log->Count("exit " + other), 1);
            if (log->Count("exit " + other)) {
                EXPECT_EQ(log->events.back(), "exit " + other);
            }
            EXPECT_EQ(log->Count("enter " + other), 1);
        }
        EXPECT_EQ(t.zoneLog->Count("exit Skin"), 1);
    }
}

TEST_F(PhysicsContacts, IgnoredLayersNeitherReportNorBlock) {
    zone.SetLayer(8);
    skin.SetLayer(9);
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    PlaceBall(0);
    Step();
    EXPECT_TRUE(zoneLog->events.empty());

    SceneObject& wall = Object("Wall", {2, 0, 0});
    wall.SetLayer(8);
    Box(wall, {1, 4, 4});
    body->SetVelocity({6, 0, 0});
    Step(20);
    EXPECT_GT(ball.transform().position().x, 3.0f);  // straight through the wall
    EXPECT_TRUE(skinLog->events.empty());

    Physics::IgnoreLayerCollision(8, 9, false);
    body->SetVelocity({});
    PlaceBall(0);
    Step();
    EXPECT_EQ(zoneLog->events, (Events{"enter Skin", "stay Skin"}));
}

}  // namespace
}  // namespace physics_test
