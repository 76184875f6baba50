// The interactive objects: bubbles popping, ice freezing, puffers puffing, seaweed slowing and
// power-ups being taken.

#include "engine/animation/animation_player.h"
#include "engine/physics/collider.h"
#include "game/stage/cell/bounciness.h"
#include "game/stage/cell/effects/freeze.h"
#include "game/stage/cell/effects/stun.h"
#include "game/stage/cell/environment/bubble.h"
#include "game/stage/cell/environment/bubbles_controller.h"
#include "game/stage/cell/environment/health_power_up_object.h"
#include "game/stage/cell/environment/ice.h"
#include "game/stage/cell/environment/puffer.h"
#include "game/stage/cell/environment/sea_weed.h"
#include "game/stage/cell/environment/stamina_power_up_object.h"
#include "game/stage/cell/power_ups_controller.h"
#include "tests/game/stage_cell_environment_fixture.h"

namespace environmenttest {
namespace {

using namespace Stage::Cell;

// Objects are copied from the stock's templates and started by hand, then stepped until contacts
// and timers have done their work. The checks read the objects' own state, so they do not depend
// on what the stage spawns.
class ObjectsTest : public EnvironmentTest {
protected:
    // A bubble at `at`, counted by the bubbles' controller as if it had made it.
    Bubble& BubbleAt(engine::Vector3 at) {
        auto& controller = static_cast<BubblesController&>(Bubbles());
        Bubble& bubble = *Place(*Stock().bubble, at).GetComponent<Bubble>();
        // Popping lowers this count, so a bubble placed by hand must first raise it. Otherwise the
        // count would end at -1.
        ++controller.objectsAmount;
        bubble.Begin(controller, engine::Vector3::zero);
        return bubble;
    }
    int PowerUps() const {
        return static_cast<int>(engine::World::current().FindObjectsOfType<HealthPowerUpObject>().size() +
                                engine::World::current().FindObjectsOfType<StaminaPowerUpObject>().size());
    }
};

TEST(BubbleDrop, OddsAreCumulative) {
    struct Case { float r; Bubble::Drop drop; };
    // Each band starts where the one before ends: below 0.1 health, below 0.2 stamina, below 0.5 a
    // bacterium, and nothing from there up to and including 1. Every edge is tried from both
    // sides.
    for (auto [r, drop] : {Case{0, Bubble::Drop::HealthPowerUp}, Case{0.099f, Bubble::Drop::HealthPowerUp},
                           Case{0.1f, Bubble::Drop::StaminaPowerUp}, Case{0.199f, Bubble::Drop::StaminaPowerUp},
                           Case{0.2f, Bubble::Drop::Bacterium}, Case{0.499f, Bubble::Drop::Bacterium},
                           Case{0.5f, Bubble::Drop::Nothing}, Case{1, Bubble::Drop::Nothing}})
        EXPECT_EQ(Bubble::DropFor(r), drop) << r;
}

TEST_F(ObjectsTest, TwoSpikesInOneStepPopABubbleOnce) {
    Start();
    // The player is moved well away, so that it neither touches the bubble nor picks up what drops
    // from it.
    MovePlayer({0, 0, -15});
    for (std::uint32_t seed = 0; seed < 12; ++seed) {
        // The drop is random. Twelve fixed seeds vary it while keeping each pass repeatable.
        engine::Random::InitState(seed);
        const int powerUpsBefore = PowerUps();
        const engine::Ref<Bubble> bubble(&BubbleAt({0, 0, 4}));
        PhysicsSteps(1);
        // The triggers have a radius of 0.3 and sit 0.2 to either side, so both cover the bubble's
        // centre and touch it in the same step.
        Part<Spike>({0.2f, 0, 4}, "Spike");
        Part<Spike>({-0.2f, 0, 4}, "Spike");
        PhysicsSteps(2);
        EXPECT_FALSE(bubble) << "popped and deleted, seed " << seed;
        // A bubble popped twice would take the count to -1 and could leave two power-ups, so this
        // check and the next catch a second pop.
        EXPECT_EQ(Bubbles().objectsAmount, 0) << seed;
        EXPECT_LE(PowerUps() - powerUpsBefore, 1) << seed;
        // The part sits on the trigger child, so its parent is destroyed to take the holder and
        // its body along. The step below finishes this before the next seed.
        for (auto* part : engine::World::current().FindObjectsOfType<Spike>()) engine::Destroy(part->transform().parent()->sceneObject());
        PhysicsSteps(1);
    }
}

TEST_F(ObjectsTest, APartThatIsNotSharpLeavesTheBubble) {
    Start();
    Bubble& bubble = BubbleAt({0, 0, 5});
    Part<Sucker>({0, 0, 5}, "Sucker");
    PhysicsSteps(3);
    // The sucker touches the bubble just as a spike would, so only its lack of sharpness can spare
    // the bubble.
    EXPECT_FALSE(bubble.deleted);
    EXPECT_EQ(Bubbles().objectsAmount, 1);
}

TEST_F(ObjectsTest, IceFreezesACreatureItHitsUnlessItIsStunned) {
    Start();
    Enemy& enemy = MakeEnemy({6, 0, 0});
    Enemy& stunned = MakeEnemy({-6, 0, 0});
    // The stun has to be in place before the ice arrives, since it decides whether the freeze is
    // accepted.
    stunned.SetStun(true);
    for (Enemy* target : {&enemy, &stunned}) {
        // Each creature gets its own ice, started 2.5 in front of it and sent back along -z. The
        // two stand 12 apart, so neither meets the other's ice.
        engine::SceneObject& ice = Place(*Stock().ice, target->transform().position() + engine::Vector3(0, 0, 2.5f));
        ice.GetComponent<Ice>()->Begin({0, 0, -1});
    }
    PhysicsSteps(30);
    EXPECT_TRUE(enemy.HasEffect(Effect::Name::Freeze));
    EXPECT_FALSE(stunned.HasEffect(Effect::Name::Freeze)) << "a stunned creature refuses the freeze";
}

TEST_F(ObjectsTest, APufferShovesThenPuffsBeforeItShovesAgain) {
    Start();
    Puffer& puffer = *Place(*Stock().puffer, {0, 0, 6}).GetComponent<Puffer>();
    puffer.Begin({0, 0, -1});
    ASSERT_TRUE(puffer.bounciness->active);
    const float puff = puffer.animation->GetState("active")->length();
    bool puffed = false;
    // The moment of the hit is not fixed, so the loop steps for at most 60 steps, or 2 s, and
    // stops at the first one where the shove is switched off.
    for (int i = 0; i < 60 && !puffed; ++i) {
        PhysicsSteps(1);
        puffed = !puffer.bounciness->active;
    }
    ASSERT_TRUE(puffed) << "the puffer never hit the player";
    EXPECT_TRUE(puffer.animation->IsPlaying("active"));
    // The clip's length is in seconds. Cutting to whole steps may lose a part of one, and the two
    // extra steps make up for it: a clip of 1.05 s would get 31 + 2 = 33.
    PhysicsSteps(static_cast<int>(puff * 30) + 2);
    EXPECT_TRUE(puffer.bounciness->active);
    EXPECT_TRUE(puffer.animation->IsPlaying("idle"));
}

TEST_F(ObjectsTest, SeaweedSlowsEveryCreatureInsideAndGivesItsSpeedBack) {
    Start();
    Enemy& enemy = MakeEnemy({0, 0, 8});
    const float speed = enemy.speedController;
    engine::SceneObject& first = Place(*Stock().seaWeeds.at(0), {0, 0, 8});
    PhysicsSteps(2);
    EXPECT_FLOAT_EQ(enemy.speedController, speed * SeaWeed::slowValue);
    engine::SceneObject& second = Place(*Stock().seaWeeds.at(1), {0, 0, 8.5f});
    PhysicsSteps(2);
    // Each weed multiplies the speed by its own factor, so leaving one must undo one factor and
    // keep the other.
    EXPECT_FLOAT_EQ(enemy.speedController, speed * SeaWeed::slowValue * SeaWeed::slowValue) << "weeds stack";
    // The two weeds end differently on purpose: this one moves off the enemy, while the first is
    // destroyed with the enemy still inside. Both must give back their share.
    second.transform().SetPosition({0, 0, 30});
    PhysicsSteps(2);
    EXPECT_FLOAT_EQ(enemy.speedController, speed * SeaWeed::slowValue);
    engine::Destroy(first);
    PhysicsSteps(2);
    EXPECT_FLOAT_EQ(enemy.speedController, speed) << "a weed that goes gives the speed back";
}

TEST_F(ObjectsTest, APowerUpVanishesUncollectedAfterTenSeconds) {
    Start();
    Stage().powerUpsController->CreateHealthPowerUp({0, 0, 10});
    PhysicsSteps(2);
    ASSERT_EQ(PowerUps(), 1);
    // With a life of 300 steps this check comes at step 2 + 294 = 296, shortly before the end, and
    // the last one at 304, shortly after it.
    PhysicsSteps(static_cast<int>(PowerUpObject::lifeTime * 30) - 6);
    EXPECT_EQ(PowerUps(), 1);
    PhysicsSteps(8);
    EXPECT_EQ(PowerUps(), 0);
}

TEST_F(ObjectsTest, AnEnemyPassesAPowerUpByAndThePlayerTakesIt) {
    Start();
    Enemy& enemy = MakeEnemy({0, 0, 10});
    // This one lies right on the enemy, so it is passed by although the two touch.
    engine::SceneObject& forEnemy = Stage().powerUpsController->CreateStaminaPowerUp({0, 0, 10});
    engine::SceneObject& forPlayer = Stage().powerUpsController->CreateStaminaPowerUp({0, 0, 0});
    PhysicsSteps(3);
    EXPECT_TRUE(forEnemy.GetComponent<StaminaPowerUpObject>()) << "an enemy neither takes nor destroys it";
    EXPECT_FALSE(enemy.HasEffect(Effect::Name::StaminaPowerUp));
    ASSERT_TRUE(Player().HasEffect(Effect::Name::StaminaPowerUp));
    EXPECT_FALSE(forPlayer.GetComponent<StaminaPowerUpObject>());
    // Taking it strips the power-up component and the collider but keeps the object, so it can
    // circle the player without being picked up again.
    EXPECT_FALSE(forPlayer.GetComponent<engine::Collider>());
    EXPECT_TRUE(forPlayer.activeInHierarchy()) << "it stays as the effect's moon";
    EXPECT_NEAR(engine::Vector3::Distance(forPlayer.transform().position(), Player().transform().position()),
                Creature::moonDistance, 0.3f);

    // A second one while the first runs: the running one starts over, the touched one goes.
    PhysicsSteps(60);
    engine::SceneObject& again = Stage().powerUpsController->CreateStaminaPowerUp(Player().transform().position());
    const engine::Ref<engine::SceneObject> touched(&again);
    PhysicsSteps(3);
    EXPECT_FALSE(touched);
    ASSERT_TRUE(Player().HasEffect(Effect::Name::StaminaPowerUp));
    // By now the first run would be over by more than 50 steps: the 60 before the second pickup
    // outweigh the 10 held back here. The effect can only still be on because it started over.
    PhysicsSteps(static_cast<int>(PowerUp::durationSeconds * 30) - 10);
    EXPECT_TRUE(Player().HasEffect(Effect::Name::StaminaPowerUp)) << "restarted, it runs its whole time again";
    // The moon is still the first power-up's object. The second one only restarted the time and
    // did not replace it.
    EXPECT_TRUE(forPlayer.activeInHierarchy());
}

}  // namespace
}  // namespace environmenttest
