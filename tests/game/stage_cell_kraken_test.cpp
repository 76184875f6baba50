// The kraken: waking near the player, rising, pulling, biting and sinking.

#include "engine/animation/animation_player.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/environment/kraken.h"
#include "game/stage/cell/meat.h"
#include "game/stage/cell/meat_controller.h"
#include "game/stage/cell/player.h"
#include "tests/game/stage_cell_environment_fixture.h"

namespace environmenttest {
namespace {

using namespace Stage::Cell;

// Takes a kraken through its cycle by moving the player and counting physics steps, 30 to the
// second. Its state is read from two places: the direction in which the birth animation plays, and
// whether the tentacles' colliders are on. A test calls Start, places a kraken with KrakenAt, and
// uses RaiseUp where the arms must already be working. The waits are built from the kraken's own
// lengths, so they follow if those change.
class KrakenTest : public EnvironmentTest {
protected:
    static constexpr engine::Vector3 lair{0, 0, 20};

    Kraken::Holder& KrakenAt(engine::Vector3 at = lair) {
        auto& holder = *Place(*Stock().kraken, at).GetComponent<Kraken::Holder>();
        // No controller makes this kraken, so the test begins it with the stage and its place.
        holder.Begin(Stage(), at);
        return holder;
    }
    static bool Pulling(const Kraken::Holder& kraken) {
        // One collider that is off is enough for "not pulling", so a false result does not prove
        // that all of them are off.
        for (const auto& c : kraken.tentaclesController->colliders)
            if (!c->enabled()) return false;
        // With no colliders the loop finds nothing wrong, so an empty list is ruled out here.
        return !kraken.tentaclesController->colliders.empty();
    }
    static bool Rising(const Kraken::Holder& kraken) {
        // The same clip serves for rising and sinking; a speed above zero tells the rise from the
        // sinking, which plays it backwards.
        return kraken.animation->IsPlaying(Kraken::Holder::birth) && kraken.animation->GetState(Kraken::Holder::birth)->speed > 0;
    }
    // Rises once the player is near, and is up (tentacles on) 2.5 s later.
    void RaiseUp(Kraken::Holder& kraken) {
        MovePlayer(lair + engine::Vector3(0, 0, -12));
        PhysicsSteps(1);
        ASSERT_TRUE(Rising(kraken));
        // The rise in steps and one more to finish it: 2.5 s give 75 + 1 = 76.
        PhysicsSteps(static_cast<int>(Kraken::Holder::birthLength * 30) + 1);
        ASSERT_TRUE(Pulling(kraken));
    }
};

TEST_F(KrakenTest, ItRisesOnlyOnceThePlayerIsWithinFifteenUnits) {
    Start();
    struct Case { float distance; bool rises; };
    for (auto [distance, rises] : {Case{15.05f, false}, Case{15, true}}) {
        MovePlayer(lair - engine::Vector3(0, 0, distance));
        Kraken::Holder& kraken = KrakenAt();
        // Well short of the 75 steps a rise takes, so a kraken that woke is still rising when it
        // is checked.
        PhysicsSteps(20);
        EXPECT_EQ(Rising(kraken), rises) << distance;
        EXPECT_FALSE(Pulling(kraken)) << "its tentacles stay off while it rises";
        // Removed, with a step for the removal to take effect, so that the next distance is tried
        // with one kraken in the lair.
        engine::Destroy(kraken.sceneObject());
        PhysicsSteps(1);
    }
}

TEST_F(KrakenTest, ABiteWhileItRisesLeavesItsArmsOffWhileItSinks) {
    Start();
    Kraken::Holder& kraken = KrakenAt();
    MovePlayer(lair + engine::Vector3(0, 0, -12));
    // One second into the rise, so the sleep below interrupts it.
    PhysicsSteps(30);
    ASSERT_TRUE(Rising(kraken));
    kraken.PutToSleep();
    // Runs past the moment when the interrupted rise would have switched the arms on.
    PhysicsSteps(static_cast<int>(Kraken::Holder::birthLength * 30) + 10);
    EXPECT_FALSE(Pulling(kraken)) << "the interrupted rise does not finish under the sunken kraken";
}

TEST_F(KrakenTest, TentaclesPullAFoodOnceAStepWithoutOvershooting) {
    Start();
    Kraken::Holder& kraken = KrakenAt();
    engine::SceneObject& piece = Place(*Stage().meatController->meatTemplate, lair + engine::Vector3(1, 0, 0));
    // Adds the component only when the template's copy has none, so that the piece carries a
    // single Meat.
    Meat& meat = piece.GetComponent<Meat>() ? *piece.GetComponent<Meat>() : piece.AddComponent<Meat>();
    PhysicsSteps(1);
    const engine::Vector3 start = meat.Position();
    kraken.tentaclesController->Pull(meat);
    kraken.tentaclesController->Pull(meat);
    EXPECT_NEAR(engine::Vector3::Distance(meat.Position(), start), Kraken::TentaclesController::pullStrength, 1e-4f)
        << "held by two tentacles, it is pulled once";
    // A new step has to begin before the same food can be pulled again.
    PhysicsSteps(1);
    // 0.02 from the centre is less than one pull of 1/15, about 0.067, so a pull of full length
    // would carry the meat past it.
    meat.SetPosition(lair + engine::Vector3(0.02f, 0, 0));
    kraken.tentaclesController->Pull(meat);
    EXPECT_NEAR(engine::Vector3::Distance(meat.Position(), lair), 0, 1e-4f);
}

TEST_F(KrakenTest, RisenItDragsFoodItsArmsTouchTowardItself) {
    Start();
    Kraken::Holder& kraken = KrakenAt();
    RaiseUp(kraken);
    // Beside the base of an arm.
    const engine::Vector3 at = kraken.tentaclesController->colliders.front()->bounds().center;
    engine::SceneObject& piece = Place(*Stage().meatController->meatTemplate, {at.x, 0, at.z});
    Meat& meat = piece.GetComponent<Meat>() ? *piece.GetComponent<Meat>() : piece.AddComponent<Meat>();
    PhysicsSteps(1);
    const float before = engine::Vector3::Distance(meat.Position(), lair);
    PhysicsSteps(15);
    const float after = engine::Vector3::Distance(meat.Position(), lair);
    // Fifteen steps at 1/15 move the meat at most 1 unit; the two limits ask for more than 0.3 and
    // no more than that.
    EXPECT_LT(after, before - 0.3f);
    EXPECT_GE(after, before - 15 * Kraken::TentaclesController::pullStrength - 1e-3f) << "at most 1/15 a step";
}

TEST_F(KrakenTest, TheJawKillsAnEnemyAndStaysUp) {
    Start();
    Kraken::Holder& kraken = KrakenAt();
    RaiseUp(kraken);
    // A dead enemy leaves the population and the world, so it is watched through a reference.
    const engine::Ref<Enemy> enemy(&MakeEnemy(lair + engine::Vector3(0, 0, 0.3f)));
    PhysicsSteps(2);
    // The reference is tested first, because the enemy may already be gone and its death flag
    // can't be read then.
    EXPECT_TRUE(!enemy || enemy->death) << "the jaw kills the enemy";
    EXPECT_TRUE(Pulling(kraken));
}

TEST_F(KrakenTest, TheJawBitesThePlayerAndSinksForSevenAndAHalfSeconds) {
    Start();
    Kraken::Holder& kraken = KrakenAt();
    RaiseUp(kraken);
    const float health = Player().health;
    MovePlayer(lair + engine::Vector3(0, 0, 0.3f));
    PhysicsSteps(2);
    EXPECT_FLOAT_EQ(Player().health, health - 50);
    EXPECT_FALSE(Pulling(kraken));
    EXPECT_LT(kraken.animation->GetState(Kraken::Holder::birth)->speed, 0) << "it sinks";
    // Out of the jaw's reach but within the fifteen units, so the kraken can wake again by itself.
    MovePlayer(lair + engine::Vector3(0, 0, -10));
    // 7.5 s are 225 steps. The kraken must still be down after 220 and rising after 8 more, at
    // 228, so the end of its sleep is caught between the two.
    PhysicsSteps(static_cast<int>(Kraken::Holder::sleepTime * 30) - 5);
    EXPECT_FALSE(Rising(kraken));
    PhysicsSteps(8);
    EXPECT_TRUE(Rising(kraken)) << "with the player near, it rises again after its sleep";
}

}  // namespace
}  // namespace environmenttest
