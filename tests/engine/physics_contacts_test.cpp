// Trigger and collision reports: their sequence as bodies move, their ends when colliders go
// away, the contact normal, and callbacks that change the world while reports are delivered.

#include "physics_fixture.h"

namespace physics_test {
namespace {

using Events = std::vector<std::string>;

// A static trigger sphere of radius 1 at the origin, and a body whose collider sits on a child.
struct ZoneAndBall : PhysicsScene {
    // The skin is placed in world coordinates, so it lies exactly on the ball and follows it as a
    // child. The sphere goes on the skin while the body and its log sit on the parent, so reports
    // for the skin have to travel up.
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

    // The references are initialised in this order, and skin's initialiser uses ball, so ball must
    // stay declared before skin.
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
    // Contact begins when the centres are closer than 1 + 0.5 = 1.5, so -1.2 is inside and 3 is
    // outside. Enter and the first stay arrive in the same step, exit comes without a stay, and
    // the repeated last frame shows that exit is heard once.
    const Frame frames[] = {
        {-3.0f, {}, {}},
        {-1.2f, {"enter Skin", "stay Skin"}, {"enter Zone", "stay Zone"}},
        {0.0f, {"stay Skin"}, {"stay Zone"}},
        {1.0f, {"stay Skin"}, {"stay Zone"}},
        {3.0f, {"exit Skin"}, {"exit Zone"}},
        {3.0f, {}, {}},
    };
    for (const Frame& f : frames) {
        // Emptied before each step so the comparison sees that step's reports alone.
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
    // 60 steps carry the ball 12 units, from -3 to 9. It overlaps from -1.5 to 1.5, about 15
    // steps, so asking for at least 10 stays leaves room at both ends.
    Step(60);
    EXPECT_EQ(zoneLog->Count("enter Skin"), 1);
    EXPECT_EQ(zoneLog->Count("exit Skin"), 1);
    EXPECT_GE(zoneLog->Count("stay Skin"), 10);
    EXPECT_EQ(zoneLog->events.back(), "exit Skin");
    EXPECT_GT(ball.transform().position().x, 3.0f);
}

bool HeardAnExit(const ContactLog& log) {
    // rfind with position 0 tests for the prefix alone, without searching the rest of the string.
    return std::any_of(log.events.begin(), log.events.end(), [](const std::string& e) { return e.rfind("exit", 0) == 0; });
}

TEST(PhysicsContactEnds, OnlyLeavingIsReportedAsAnExit) {
    // Each change ends the zone's contact with the skin without either of them moving away.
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
        {"zone disabled", [](ZoneAndBall& t) { t.zone.GetComponent<SphereCollider>()->SetEnabled(false); }},
        {"zone destroyed", [](ZoneAndBall& t) { DestroyImmediate(t.zone); }},
        {"zone became solid", [](ZoneAndBall& t) { t.zone.GetComponent<SphereCollider>()->SetIsTrigger(false); }},
        {"trigger meeting a trigger disabled",
         [](ZoneAndBall& t) {
             // A step in between lets the pair go on as two triggers before the collider is
             // switched off.
             t.skinCollider->SetIsTrigger(true);
             t.Step();
             t.skinCollider->SetEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoneAndBall t;
        t.PlaceBall(0);
        t.Step();
        ASSERT_EQ(t.zoneLog->Count("enter Skin"), 1);
        // Some cases destroy the objects carrying the logs, so they are held as Refs, which test
        // false once their target is gone.
        const Ref<ContactLog> logs[] = {Ref(t.zoneLog), Ref(t.skinLog), Ref(t.ballLog)};
        c.act(t);
        // Several steps give a late exit the chance to show, also after a Destroy that waits for
        // the frame's end.
        t.Step(3);
        for (const Ref<ContactLog>& log : logs) {
            if (log) {
                EXPECT_FALSE(HeardAnExit(*log)) << ::testing::PrintToString(log->events);
            }
        }
    }
}

TEST_F(PhysicsContacts, ASwitchedOnColliderEntersWhatItOverlapsAgain) {
    PlaceBall(0);
    Step();
    skinCollider->SetEnabled(false);
    Step();
    // Clearing here, after a step with the collider off, ensures the enter found below comes from
    // switching it on.
    zoneLog->events.clear();
    skinLog->events.clear();
    skinCollider->SetEnabled(true);
    Step();
    EXPECT_EQ(zoneLog->events, (Events{"enter Skin", "stay Skin"}));
    EXPECT_EQ(skinLog->events, (Events{"enter Zone", "stay Zone"}));
    PlaceBall(3);
    Step();
    EXPECT_EQ(zoneLog->events.back(), "exit Skin");
}

TEST_F(PhysicsContacts, ATriggerPairOutlivesAFlipOfEitherSidesFlag) {
    // The skin becoming a trigger (a hunted creature) leaves its pair with the zone a trigger pair.
    PlaceBall(0);
    Step();
    skinCollider->SetIsTrigger(true);
    Step();
    skinCollider->SetIsTrigger(false);
    Step();
    // Three steps give one enter and three stays: the zone is a trigger throughout, so the skin's
    // flag never restarts the contact.
    EXPECT_EQ(zoneLog->events, (Events{"enter Skin", "stay Skin", "stay Skin", "stay Skin"}));
    PlaceBall(3);
    Step();
    EXPECT_EQ(zoneLog->events.back(), "exit Skin");
    EXPECT_EQ(skinLog->events.back(), "exit Zone");
}

TEST_F(PhysicsContacts, SwitchingTheTriggerFlagStartsTheOtherKindOfContact) {
    PlaceBall(0);
    Step();
    auto& zoneCollider = *zone.GetComponent<SphereCollider>();
    zoneCollider.SetIsTrigger(false);
    EXPECT_EQ(zoneLog->events.back(), "stay Skin");  // nothing is reported at the switch
    Step();
    EXPECT_EQ(zoneLog->events.back(), "collision Skin");
    EXPECT_EQ(ballLog->events.back(), "collision Zone");
    zoneCollider.SetIsTrigger(true);
    // The solid contact may have pushed the ball off, so it is stopped and put back in the zone.
    body->SetVelocity({});
    PlaceBall(0);
    Step();
    // The return to a trigger counts as a new contact with its own enter, and neither switch is
    // heard as an exit.
    EXPECT_EQ(zoneLog->Count("enter Skin"), 2);
    EXPECT_FALSE(HeardAnExit(*zoneLog));
}

TEST_F(PhysicsContacts, ReportsNameTheReceiversOwnTouchedCollider) {
    // A body with its own ball and a child sensor around it: the sensor meets a trigger zone and
    // a static rock, both the sensor and the ball meet a pebble.
    SceneObject& hunter = Object("Hunter", {20, 0, 0});
    Body(hunter, Infinity);
    Sphere(hunter, 0.5f);
    auto& hunterLog = hunter.AddComponent<ContactLog>();
    // The sensor spans x from 17 to 23, which takes in the edge of Area at 21.5 and the rock from
    // 17 to 18, while the hunter's ball reaches only from 19.5 to 20.5. The pebble, 0.9 above,
    // overlaps the ball by 0.1 and lies inside the sensor.
    Sphere(Object("Sensor", {20, 0, 0}, &hunter.transform()), 3, true);
    Sphere(Object("Area", {22.5f, 0, 0}), 1, true);
    Box(Object("Rock", {17.5f, 0, 0}), {1, 1, 1});
    SceneObject& pebble = Object("Pebble", {20, 0.9f, 0});
    Body(pebble, Infinity);
    Sphere(pebble, 0.5f);
    auto& pebbleLog = pebble.AddComponent<ContactLog>();
    std::vector<const Collider*> thisColliders;
    hunterLog.onCollision = [&](const Collision& c) { thisColliders.push_back(c.thisCollider); };
    Step();

    std::vector<std::pair<std::string, std::string>> heard;
    for (std::size_t i = 0; i < hunterLog.events.size(); ++i) heard.emplace_back(hunterLog.events[i], hunterLog.touched[i]);
    // Sorted because the order of reports between different pairs is not what is tested.
    std::sort(heard.begin(), heard.end());
    using Heard = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(heard, (Heard{{"collision Pebble", "Hunter"}, {"enter Area", "Sensor"}, {"enter Pebble", "Sensor"},
                            {"enter Rock", "Sensor"}, {"stay Area", "Sensor"}, {"stay Pebble", "Sensor"},
                            {"stay Rock", "Sensor"}}));
    EXPECT_EQ(thisColliders, std::vector<const Collider*>{hunter.GetComponent<SphereCollider>()});
    ASSERT_EQ(hunterLog.collisions.size(), 1u);
    EXPECT_EQ(hunterLog.collisions[0].GetContact(0).thisCollider, hunter.GetComponent<SphereCollider>());
    // The pebble's side of the same pairs names the pebble's own ball.
    EXPECT_EQ(pebbleLog.touched, (std::vector<std::string>{"Pebble", "Pebble", "Pebble"}));
    EXPECT_EQ(Physics::touchedCollider(), nullptr);
}

TEST_F(PhysicsContacts, TheTouchedColliderReadsEmptyOnceACallbackDestroysIt) {
    std::vector<const Collider*> seen;
    // Both readings happen inside one callback, so the second must notice the destruction at once
    // rather than after the report.
    skinLog->onEnter = [&](Collider&) {
        seen.push_back(Physics::touchedCollider());
        DestroyImmediate(*skinCollider);
        seen.push_back(Physics::touchedCollider());
    };
    PlaceBall(0);
    Step();
    EXPECT_EQ(seen, (std::vector<const Collider*>{skinCollider, nullptr}));
}

TEST_F(PhysicsContacts, PairsNeedABodyAndNeverJoinABodyToItself) {
    // Two triggers on bodies report to each other.
    SceneObject& a = Object("A", {10, 0, 0});
    Body(a).SetIsKinematic(true);
    Sphere(a, 1, true);
    auto& aLog = a.AddComponent<ContactLog>();
    SceneObject& b = Object("B", {11, 0, 0});
    Body(b).SetIsKinematic(true);
    // The centres are 1 apart and the radii 1 each, so the two triggers overlap.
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
    // The sensor encloses the body's ball completely, so silence can only come from their sharing
    // a body.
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
    // Infinite drag keeps the ball where it is placed, so each step tests one exact distance from
    // the wall.
    body->SetDrag(Infinity);
    PlaceBall(0.98f);  // the skin's surface rests 0.02 short of the wall's face at x = 1.5
    Step();
    ASSERT_TRUE(wallLog.collisions.empty());
    // Now the skin reaches x = 1.52, 0.02 past the face, which makes the separation negative.
    PlaceBall(1.02f);
    Step();
    ASSERT_EQ(wallLog.collisions.size(), 1u);
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    const Collision& seenByWall = wallLog.collisions[0];
    EXPECT_EQ(seenByWall.rigidbody, body);
    EXPECT_EQ(seenByWall.collider, skinCollider);
    ASSERT_GE(seenByWall.contactCount(), 1);
    // The wall is the receiver and the ball lies on its -x side, so the normal points to +x; the
    // ball's own report has it reversed.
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
    // The log that sets this flag is destroyed before the check, so the flag is kept outside it.
    auto otherHeard = std::make_shared<bool>(false);
    other.AddComponent<ContactLog>().onEnter = [otherHeard](Collider&) { *otherHeard = true; };
    zoneLog->onEnter = [](Collider& c) { DestroyImmediate(c.sceneObject()); };
    PlaceBall(0);
    Step();
    // DestroyImmediate runs while reports are being delivered, yet the zone still hears of the
    // second object and gets no stay for either.
    EXPECT_EQ(zoneLog->events, (Events{"enter Skin", "enter Other"}));
    EXPECT_FALSE(*otherHeard);  // its side came second and was gone by then
    EXPECT_EQ(World::current().Find("Skin"), nullptr);
    EXPECT_EQ(World::current().Find("Other"), nullptr);
    Step();
    EXPECT_EQ(zoneLog->events.size(), 2u);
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
        // Each side heard its one enter, then nothing more of the pair.
        EXPECT_EQ(t.zoneLog->Count("enter Skin"), 1);
        EXPECT_EQ(t.skinLog->Count("enter Zone"), 1);
        // The switch-off may come before or after the zone's own stay is delivered, so either none
        // or one is accepted.
        EXPECT_LE(t.zoneLog->Count("stay Skin"), 1);
        EXPECT_FALSE(HeardAnExit(*t.zoneLog));
        EXPECT_FALSE(HeardAnExit(*t.skinLog));
    }
}

TEST_F(PhysicsContacts, IgnoredLayersNeitherReportNorBlock) {
    zone.SetLayer(8);
    // The skin carries the collider, so its layer decides; the ball's layer is left alone.
    skin.SetLayer(9);
    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, as the setting holds for the pair in either order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    PlaceBall(0);
    Step();
    EXPECT_TRUE(zoneLog->events.empty());

    SceneObject& wall = Object("Wall", {2, 0, 0});
    wall.SetLayer(8);
    Box(wall, {1, 4, 4});
    body->SetVelocity({6, 0, 0});
    // 20 steps at 0.2 take the ball from 0 to 4, through the wall between 1.5 and 2.5.
    Step(20);
    EXPECT_GT(ball.transform().position().x, 3.0f);  // straight through the wall
    EXPECT_TRUE(skinLog->events.empty());

    // With the layers joined again the same overlap is reported as a new enter.
    Physics::IgnoreLayerCollision(8, 9, false);
    body->SetVelocity({});
    PlaceBall(0);
    Step();
    EXPECT_EQ(zoneLog->events, (Events{"enter Skin", "stay Skin"}));
}

}  // namespace
}  // namespace physics_test
