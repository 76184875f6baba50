// The enemy's behaviour on hand-made enemies: the obstacle probe and what blocks it, the
// detours, the choice of a new target, sensing and blinding, the health bar, the stun after
// biting the player, and a dead enemy that is no food any more.

#include <cmath>
#include <set>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/app/layer.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creatures_controller.h"
#include "game/stage/cell/enemy.h"
#include "game/stage/cell/parts/mouth.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/sensor.h"
#include "game/stage/cell/stock.h"
#include "tests/game/stage_cell_fixture.h"

namespace {

using Stage::Cell::Enemy;
using engine::Vector3;

// A mouth that eats what is smaller than its creature, or anything when `eatsAll`.
class EnemyMouth : public Stage::Cell::Mouth {
    ENGINE_COMPONENT(EnemyMouth)
public:
    // The comparison is strict, so food of equal size is refused: a creature of size 0 eats size
    // -1 but not size 0. `creature` must be set before this is asked, unless `eatsAll` is true and
    // short-circuits the read.
    bool IsEatable(Stage::Cell::Food& food) const override { return eatsAll || food.Size() < creature->size; }
    bool EatsPrey() const override { return eatsPrey; }
    bool eatsAll = false, eatsPrey = true;
};

// Each test gets a stage wired by hand, with a controller, a population and a stock but no built
// scene. Most tests call the enemy's methods directly and read the result at once. `Steps` is used
// only where a frame has to pass, for trigger contacts or for an object's destruction to finish.
class EnemyTest : public celltest::CellTest {
protected:
    EnemyTest() {
        engine.AddModule(std::make_unique<engine::Physics>());
        controller = &engine::SceneObject::Create("Controller").AddComponent<Stage::Cell::Controller>();
        population = &engine::SceneObject::Create("Creatures").AddComponent<Stage::Cell::CreaturesController>();
        controller->creaturesController = population;
        auto& stock = engine::SceneObject::Create("Stock").AddComponent<Stage::Cell::Stock>();
        // Templates wait under an inactive holder; their copies are active.
        engine::SceneObject& templates = engine::SceneObject::Create("Templates");
        // The holder is switched off before its children are made, so no template is ever active
        // in the hierarchy.
        templates.SetActive(false);
        engine::SceneObject& bar = engine::SceneObject::Create("HealthBar", &templates.transform());
        // This is the width at full health. The health bar test expects fractions of 3.2, so
        // changing it here changes the numbers there.
        engine::SceneObject::Create("Bar", &bar.transform()).AddComponent<engine::SpriteRenderer>().size = {3.2f, 0.26f};
        stock.healthBar = &bar;
        controller->stock = &stock;
        // The sensor is a trigger sphere, which reports overlaps without pushing anything. An
        // enemy has no sensor until a test passes this template to `CreateSensor`.
        sensorTemplate = &engine::SceneObject::Create("Sensor", &templates.transform());
        sensorTemplate->SetLayer(Layer::Number::body);
        auto& sphere = sensorTemplate->AddComponent<engine::SphereCollider>();
        sphere.SetRadius(Stage::Cell::Sensor::radius);
        sphere.SetIsTrigger(true);
    }

    // An enemy at the origin heading +z, its capsule 2 x half-width wide and 2 x half-length
    // long at scale 1, with one mouth at its front.
    Enemy& MakeEnemy(int size = 0, float halfWidth = 0.5f, float halfLength = 1) {
        Enemy& enemy = MakeCreature<Enemy>(size, "Enemy", [&](Enemy& e) {
            e.Begin(*controller);
            e.unscaledExtents = {halfWidth, halfWidth, halfLength};
            auto& capsule = e.sceneObject().AddComponent<engine::CapsuleCollider>();
            capsule.SetDirection(engine::CapsuleCollider::ZAxis);
            capsule.SetRadius(halfWidth);
            // The height covers the whole capsule, round ends included. With the default
            // half-length of 1 it runs from z = -1 to z = 1.
            capsule.SetHeight(2 * halfLength);
            e.mainCollider = engine::Ref<engine::Collider>(&capsule);
            e.sceneObject().SetLayer(Layer::Number::body);
            engine::SceneObject& jaw = engine::SceneObject::Create("Jaw", &e.transform());
            // The mouth sits at the nose, not at the centre. For a default enemy that is (0, 0,
            // 1), and the distances expected in the target tests are measured from there.
            jaw.transform().SetLocalPosition({0, 0, halfLength});
            auto& m = jaw.AddComponent<EnemyMouth>();
            m.creature = &e;
            m.transform_ = &jaw.transform();
            m.direction = Vector3::forward;
            // `mouth` and `mouths[0]` are the same component, so a change made through `MouthOf`
            // shows up whichever way the enemy looks its mouth up.
            e.mouth = &m;
            e.mouths = {engine::Ref<Stage::Cell::Mouth>(&m)};
        });
        return enemy;
    }
    // The cast is unchecked. It holds only for enemies from `MakeEnemy`, whose first mouth is an
    // `EnemyMouth`.
    EnemyMouth& MouthOf(Enemy& enemy) { return static_cast<EnemyMouth&>(*enemy.mouths[0]); }

    // Food of `size` with a body and a capsule at `at`.
    celltest::TestCreature& MakeFood(int size, Vector3 at, const std::string& name = "Food") {
        celltest::TestCreature& food = MakeCreature(size, name);
        food.sceneObject().SetLayer(Layer::Number::body);
        auto& capsule = food.sceneObject().AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.5f);
        capsule.SetHeight(1);
        food.mainCollider = engine::Ref<engine::Collider>(&capsule);
        // The body and the transform are both moved, so they agree at once. Several tests probe or
        // measure right after this call, with no step in between to bring the two together.
        food.SetPosition(at);
        food.transform().SetPosition(at);
        return food;
    }

    // A wall is a box without a body and without any food component, so for the probe it is a
    // plain obstacle. `rotY` turns it about the vertical axis, in degrees.
    static engine::SceneObject& Wall(Vector3 at, Vector3 size, float rotY = 0) {
        engine::SceneObject& wall = engine::SceneObject::Create("Wall");
        wall.transform().SetPositionAndRotation(at, engine::Quaternion::Euler(0, rotY, 0));
        wall.AddComponent<engine::BoxCollider>().SetSize(size);
        return wall;
    }

    Stage::Cell::Controller* controller = nullptr;
    Stage::Cell::CreaturesController* population = nullptr;
    engine::SceneObject* sensorTemplate = nullptr;
};

TEST_F(EnemyTest, TheProbeFollowsTheBodyScale) {
    // The expected radius is 0.8 of the scaled half-width, and the distance is the scaled
    // half-length plus 2 minus that radius. The numbers fit scales of 2, 1 and 2/3 for sizes 2, 0
    // and -1. For size -1 that gives 0.8 * 0.6 * 2/3 = 0.32 and 1.5 * 2/3 + 2 - 0.32 = 2.68.
    struct Case { int size; float halfWidth, halfLength, radius, distance; };
    for (auto [size, halfWidth, halfLength, radius, distance] :
         {Case{2, 1, 2, 1.6f, 4.4f}, Case{0, 0.5f, 1, 0.4f, 2.6f}, Case{-1, 0.6f, 1.5f, 0.32f, 2.68f}}) {
        Enemy& enemy = MakeEnemy(size, halfWidth, halfLength);
        EXPECT_NEAR(enemy.sphereRaycastRadius, radius, 1e-4f) << size;
        EXPECT_NEAR(enemy.sphereRaycastDistance, distance, 1e-4f) << size;
        engine::DestroyImmediate(enemy.sceneObject());
    }
}

TEST_F(EnemyTest, WhatBlocksTheProbe) {
    Enemy& enemy = MakeEnemy(0);
    EXPECT_FALSE(enemy.CastRay(Vector3::forward)) << "open water";
    // The near face is at z = 2.25, within the 2.6 that a default enemy's probe travels.
    engine::SceneObject& wall = Wall({0, 0, 2.5f}, {4, 2, 0.5f});
    EXPECT_TRUE(enemy.CastRay(Vector3::forward)) << "anything that is not food blocks";
    EXPECT_FALSE(enemy.CastRay(Vector3::back)) << "only what lies ahead";
    // The wall must go before the food cases, or it would block every one of them.
    engine::DestroyImmediate(wall);

    struct Case { int size; bool eatsAll, blocked; };
    // Food blocks exactly when the mouth refuses it. Sizes 0 and 1 therefore appear twice, once
    // refused and once let through by `eatsAll`.
    for (auto [size, eatsAll, blocked] : {Case{-1, false, false}, Case{-2, true, false}, Case{0, false, true},
                                          Case{0, true, false}, Case{1, false, true}, Case{1, true, false}}) {
        MouthOf(enemy).eatsAll = eatsAll;
        celltest::TestCreature& food = MakeFood(size, {0, 0, 2.5f});
        EXPECT_EQ(enemy.CastRay(Vector3::forward), blocked) << "food of size " << size << (eatsAll ? ", eatable" : "");
        // Removed at once, so that the next case meets only its own food.
        engine::DestroyImmediate(food.sceneObject());
    }
}

TEST_F(EnemyTest, ABlockedWayTakesOneOfFiveDetoursOrKeepsItsCourse) {
    Enemy& enemy = MakeEnemy(0);
    celltest::TestCreature& prey = MakeFood(-1, {0, 0, 30}, "Prey");
    // The enemy starts with a chase, so that the first pass can show that dodging ends it.
    enemy.Follow(prey, *enemy.mouths[0]);
    Wall({0, 0, 2.5f}, {4, 2, 0.5f});
    std::set<int> turns;
    // The side of a detour varies between calls, so one call proves little. Forty tries from the
    // same starting state give both sides ample chance to appear.
    for (int i = 0; i < 40; ++i) {
        enemy.direction = Vector3::forward;
        // Both angles go back to zero along with the direction, so that no pass starts from the
        // detour chosen before it.
        enemy.targetRotY = enemy.lastRotY = 0;
        enemy.TryUpdateDirection();
        // The heading in degrees: 0 is +z and positive angles turn towards +x. Straight back may
        // come out as 180 or -180 depending on the sign of a zero x, hence the absolute values
        // below.
        const int turn = static_cast<int>(std::lround(std::atan2(enemy.direction.x, enemy.direction.z) * 57.29578f));
        EXPECT_TRUE(std::abs(turn) == 180 || (std::abs(turn) >= 50 && std::abs(turn) < 80)) << turn;
        EXPECT_FALSE(enemy.CastRay(enemy.direction)) << "the detour is free: " << turn;
        // Only the sign of a sideways turn is kept. Turning right round belongs to neither side
        // and is left out, so a set of size 2 means left and right were both taken.
        if (std::abs(turn) < 180) turns.insert(turn < 0 ? -1 : 1);
        // `Follow` ran only once, before the loop, so only the first pass has a chase to end.
        if (i == 0) {
            EXPECT_FALSE(enemy.target) << "a dodge ends the chase";
        }
    }
    EXPECT_EQ(turns.size(), 2u) << "both sides are tried";

    // Walled in on every side: nothing changes.
    for (int k = 0; k < 8; ++k) {
        // Eight walls form a closed ring. Their inner faces lie 2.2 - 0.2 = 2 from the centre,
        // where an octagon needs sides of about 1.66. At 2.5 wide they overlap at the corners and
        // leave no gap for the probe.
        const float angle = 45.0f * static_cast<float>(k);
        Wall(engine::Quaternion::Euler(0, angle, 0) * Vector3(0, 0, 2.2f), {2.5f, 2, 0.4f}, angle);
    }
    enemy.direction = Vector3::forward;
    enemy.targetRotY = enemy.lastRotY = 0;
    enemy.TryUpdateDirection();
    // With no free way the call must leave both the direction and the target angle alone, rather
    // than settle on a blocked detour.
    EXPECT_EQ(enemy.direction, Vector3::forward);
    EXPECT_FLOAT_EQ(enemy.targetRotY, 0);
}

TEST_F(EnemyTest, ANewFoodTakesOverOnlyWhenItIsNearerToAMouth) {
    Enemy& enemy = MakeEnemy(0);
    // Without a target the distance is the largest float, so any real food ranks as nearer.
    EXPECT_EQ(enemy.GetDistanceToTarget(), std::numeric_limits<float>::max());
    celltest::TestCreature& first = MakeFood(-1, {0, 0, 6}, "First");
    celltest::TestCreature& farther = MakeFood(-1, {0, 0, 9}, "Farther");
    // From the mouth at (0, 0, 1) the three foods are 5, 8 and 3 away. The last one lies off to
    // the side, so it wins by distance and not by being straight ahead.
    celltest::TestCreature& nearer = MakeFood(-1, {3, 0, 1}, "Nearer");
    enemy.TryFollow(first);
    EXPECT_TRUE(enemy.HasTarget(first)) << "without a target the first food is followed";
    EXPECT_NEAR(enemy.GetDistanceToTarget(), 5, 1e-4f);
    enemy.TryFollow(farther);
    EXPECT_TRUE(enemy.HasTarget(first));
    enemy.TryFollow(nearer);
    EXPECT_TRUE(enemy.HasTarget(nearer));
    // The enemy also remembers which mouth it hunts with, not only what it hunts.
    EXPECT_EQ(enemy.huntingMouth.get(), enemy.mouths[0].get());
}

TEST_F(EnemyTest, ItFleesDangerFollowsPreyAndIgnoresTheRest) {
    Enemy& enemy = MakeEnemy(0);
    celltest::TestCreature& prey = MakeFood(-1, {0, 0, 5}, "Prey");
    celltest::TestCreature& equal = MakeFood(0, {5, 0, 0}, "Equal");
    celltest::TestCreature& danger = MakeFood(2, {-5, 0, 0}, "Danger");
    engine::SceneObject& jaw = engine::SceneObject::Create("DangerJaw", &danger.transform());
    auto& bigMouth = jaw.AddComponent<EnemyMouth>();
    bigMouth.creature = &danger;
    // Danger needs a mouth that could eat the enemy: 0 is smaller than 2, so this one can. The
    // equal creature has no such mouth and is too big to be eaten, which is why `React` returns
    // false for it.
    danger.mouth = &bigMouth;

    EXPECT_FALSE(enemy.React(equal));
    EXPECT_FALSE(enemy.target);
    EXPECT_TRUE(enemy.React(prey));
    EXPECT_TRUE(enemy.HasTarget(prey));
    EXPECT_TRUE(enemy.React(danger));
    EXPECT_FALSE(enemy.HasTarget(danger));
    EXPECT_FALSE(enemy.HasTarget(prey)) << "fleeing drops the chase; the old target is not taken again at once";
    EXPECT_NEAR(enemy.direction.magnitude(), 1, 1e-4f);
    // Fleeing sets the wanted direction only. The way the body faces has not changed by the time
    // `React` returns.
    EXPECT_EQ(enemy.front, Vector3::forward);
}

TEST_F(EnemyTest, TheSensorShowsFoodAndBlindnessSwitchesItOff) {
    Enemy& enemy = MakeEnemy(0);
    enemy.CreateSensor(*sensorTemplate);
    ASSERT_TRUE(enemy.sensor);
    EXPECT_EQ(&enemy.sensor->transform().parent()->sceneObject(), &enemy.sceneObject());
    celltest::TestCreature& prey = MakeFood(-1, {0, 0, 6}, "Prey");
    // Contacts are found during a physics step, so the prey is unknown to the enemy until one has
    // run.
    Steps(1);
    EXPECT_TRUE(enemy.HasTarget(prey)) << "food that enters the sensor is shown to the enemy";

    enemy.OnBeginBlind();
    EXPECT_FALSE(enemy.target) << "the old target is not chosen again at once";
    // Blindness works by disabling the sensor's collider. The prey is still in range during the
    // next two steps, yet no contact is reported.
    EXPECT_FALSE(enemy.sensor->collider->enabled());
    Steps(2);
    EXPECT_FALSE(enemy.target);
    // The prey has not moved. Enabling the collider again makes it count as entering anew, and
    // that brings the target back.
    enemy.OnEndBlind();
    Steps(1);
    EXPECT_TRUE(enemy.HasTarget(prey)) << "seeing again, it senses what lies around";
}

TEST_F(EnemyTest, AWoundShowsTheHealthBarAndFullHealthRemovesIt) {
    Enemy& enemy = MakeEnemy(0);
    EXPECT_FALSE(enemy.healthBar) << "full health: no bar";
    // The argument is a change, not a new value. A loss of 25 leaves three quarters of the health,
    // and 3.2 * 0.75 = 2.4 is the bar's width.
    enemy.SetHealth(-25);
    ASSERT_TRUE(enemy.healthBar);
    EXPECT_EQ(enemy.healthBar->transform().parent(), &enemy.transform());
    ASSERT_TRUE(enemy.spriteRenderer);
    EXPECT_NEAR(enemy.spriteRenderer->size.x, 2.4f, 1e-4f);
    EXPECT_NEAR(enemy.spriteRenderer->size.y, 0.26f, 1e-4f) << "its height is kept";
    // The bar shrinks towards its left end. It lost 0.8 of its width, so its centre moves left by
    // half of that, and the left edge stays at -0.4 - 1.2 = -1.6.
    EXPECT_NEAR(enemy.spriteRenderer->transform().localPosition().x, -0.4f, 1e-4f);
    engine::SceneObject* bar = enemy.healthBar.get();
    enemy.SetHealth(-25);
    EXPECT_EQ(enemy.healthBar.get(), bar) << "one bar, updated";
    EXPECT_NEAR(enemy.spriteRenderer->size.x, 1.6f, 1e-4f);
    enemy.SetHealth(50);
    EXPECT_FALSE(enemy.healthBar) << "healed to full: the bar goes";
    // The enemy's reference is empty straight away, but the children are counted only after a
    // frame, when the bar's object is really gone.
    Steps(1);
    EXPECT_EQ(enemy.transform().childCount(), 1) << "only the jaw is left";
}

TEST_F(EnemyTest, BitingThePlayerStunsTheBiter) {
    engine::SceneObject& playerObject = engine::SceneObject::Create("Player");
    auto& player = playerObject.AddComponent<Stage::Cell::Player>();
    // The controller has to know the player, since the stun depends on who was bitten.
    controller->player = &player;
    struct Case { bool eatsPrey, onPlayer, stunned; };
    // A stun needs both a mouth that eats prey and the player as the victim. The second and third
    // cases each take one of these away.
    for (auto [eatsPrey, onPlayer, stunned] : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        Enemy& enemy = MakeEnemy(1);
        MouthOf(enemy).eatsPrey = eatsPrey;
        celltest::TestCreature& other = MakeFood(-1, {9, 0, 9});
        enemy.SetHealth(-50);
        // The cast gives both branches the common type `Food`. Without it the conditional would
        // not compile, as neither class derives from the other.
        enemy.Feed(onPlayer ? static_cast<Stage::Cell::Food&>(player) : other, 100);
        EXPECT_EQ(enemy.Stun(), stunned) << eatsPrey << onPlayer;
        // The wound takes 50 and the meal of 100 gives back 10, which leaves 40 missing. The
        // healing is the same whether or not the biter is stunned.
        EXPECT_NEAR(enemy.health, enemy.maxHealth - 40, 1e-4f) << "a tenth of the meal heals";
        engine::DestroyImmediate(enemy.sceneObject());
    }
}

TEST_F(EnemyTest, ADeadEnemyLeavesThePopulationAndIsNoFood) {
    Enemy& enemy = MakeEnemy(-1);
    population->enemies.emplace_back(&enemy);
    // The list and the counter are separate, so the test fills in both by hand, and the counter
    // must drop when the enemy dies.
    population->amountOfEnemies = 1;
    celltest::TestCreature& hunter = MakeFood(1, {9, 0, 9}, "Hunter");
    enemy.OnEat(hunter);
    EXPECT_TRUE(enemy.death);
    EXPECT_EQ(population->amountOfEnemies, 0);
    EXPECT_TRUE(enemy.ShouldBeIgnored(hunter)) << "its object lasts until the frame ends, but nobody may eat it";
    celltest::TestCreature& late = MakeFood(1, {-9, 0, 9}, "Late");
    enemy.OnEat(late);
    // `eater` holds an `IPredator` pointer, so the hunter is cast to that base before the
    // addresses are compared.
    EXPECT_EQ(enemy.eater, &static_cast<Stage::Cell::IPredator&>(hunter)) << "eaten once";
    // A `Ref` turns empty when its object is destroyed, so it can be tested after the step, when
    // the plain reference `enemy` may no longer be used.
    engine::Ref<Enemy> gone(&enemy);
    Steps(1);
    EXPECT_FALSE(gone);
}

}  // namespace
