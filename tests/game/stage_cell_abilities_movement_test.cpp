// Abilities that change the body or its motion: the pump's inflation and deflation timeline,
// the spinner's fixed turn, the burst of speed, and the two that need the creature's own
// steering to start.

#include "game/stage/cell/abilities/electro.h"
#include "game/stage/cell/abilities/pump.h"
#include "game/stage/cell/abilities/speedup.h"
#include "game/stage/cell/abilities/spinner.h"
#include "game/stage/cell/bounciness.h"
#include "tests/game/stage_cell_abilities_fixture.h"

namespace {

using abilitytest::AbilitiesTest;

using MovementAbilities = AbilitiesTest;

TEST_F(MovementAbilities, APumpInflatesFreeForFifteenStepsHoldsPayingAndDeflatesOverSixteen) {
    // Bones of size 1: the built model is scaled, and the parts must keep their size anyway.
    abilitytest::Player& creature = Build({"Pump", "Fin"}, 0, 0.3f, 1);
    auto& pump = Get<Stage::Cell::Pump>(creature);
    const float built = creature.modelScale;
    ASSERT_NE(built, 1);
    engine::Transform& model = creature.Model();
    // World scales noted before inflation. The model's scale passes down to its children, so the
    // pump has to counter it on each part for these values to hold.
    std::vector<std::pair<engine::Transform*, engine::Vector3>> parts;
    for (auto& upgrade : behaviour->buildedUpgrades)
        upgrade->ForEachObject([&](BuildedUpgrade::Data& data, bool) { parts.emplace_back(data.transform.get(), data.transform->lossyScale()); });
    // At x = 0.3 both Pump and Fin stand beside the centre line and get a mirror twin, which makes
    // 2 * 2 = 4 parts.
    ASSERT_EQ(parts.size(), 4u);
    const auto partsKeepTheirSize = [&](int at) {
        for (auto [part, scale] : parts) EXPECT_NEAR(engine::Vector3::Distance(part->lossyScale(), scale), 0, 1e-4f) << "step " << at;
    };

    creature.TryBeginAbility(0);
    EXPECT_EQ(creature.paid, (std::vector<float>{15}));
    EXPECT_EQ(creature.foodSize, 2);
    // The call that begins the ability already makes the first of the 15 passes, so i = 1 is
    // checked before any step. The scale grows by a fifteenth of the built size a pass, up to
    // twice that size at i = 15.
    for (int i = 1; i <= 15; ++i) {
        EXPECT_NEAR(model.localScale().x, built * (1 + i / 15.0f), 1e-5f) << "inflation step " << i;
        partsKeepTheirSize(i);
        // No step follows the last check, so the next one is the first to hold the full size and
        // the first to be paid, at 15 / 30 = 0.5.
        if (i < 15) Steps(1);
    }
    EXPECT_EQ(creature.paid, (std::vector<float>{15})) << "inflating costs nothing";
    Steps(1);
    EXPECT_EQ(creature.paid, (std::vector<float>{15, 0.5f}));
    Steps(2);
    EXPECT_EQ(creature.paid.size(), 4u);
    EXPECT_NEAR(model.localScale().x, 2 * built, 1e-5f);

    creature.TryBeginAbility(0);
    ASSERT_FALSE(pump.inUse);
    // The call that ends the ability makes the first deflation pass, still at double size.
    // Fourteen steps later pass 15 leaves one fifteenth above the built size, and pass 16 removes
    // it.
    Steps(14);
    EXPECT_NEAR(model.localScale().x, built * (1 + 1 / 15.0f), 1e-5f);
    Steps(1);
    EXPECT_NEAR(model.localScale().x, built, 1e-5f) << "normal size after 16 deflation passes";
    partsKeepTheirSize(-1);
    EXPECT_EQ(creature.foodSize, 2);
    Steps(1);
    EXPECT_EQ(creature.foodSize, 0) << "its own size again on the 17th";
    EXPECT_EQ(pump.progress, -1);
    EXPECT_EQ(creature.paid.size(), 4u) << "deflating costs nothing";
}

TEST_F(MovementAbilities, APumpBegunAgainWhileDeflatingInflatesFromTheStart) {
    abilitytest::Player& creature = Build({"Pump"});
    auto& pump = Get<Stage::Cell::Pump>(creature);
    creature.TryBeginAbility(0);
    // Long enough to be fully inflated and holding, since inflation needs 14 steps after the
    // start.
    Steps(20);
    creature.TryBeginAbility(0);
    // Only about a third of the deflation is done at this point, so it is still running when the
    // pump begins again.
    Steps(5);
    creature.TryBeginAbility(0);
    ASSERT_TRUE(pump.inUse);
    EXPECT_EQ(pump.progress, 1);
    // Progress goes from 1 to 4 in three steps. A deflation still running beside the inflation
    // would disturb the count or the scale of 1 + 4 / 15.
    Steps(3);
    EXPECT_EQ(pump.progress, 4) << "the deflation stopped and left the inflation alone";
    EXPECT_NEAR(creature.Model().localScale().x, creature.modelScale * (1 + 4 / 15.0f), 1e-5f);
}

// The player's death hides its creature in the step its abilities are cancelled.
TEST_F(MovementAbilities, APumpCutOffByHidingItsCreatureComesBackAtItsBuiltSize) {
    abilitytest::Player& creature = Build({"Pump"}, 0, 0, 1);
    auto& pump = Get<Stage::Cell::Pump>(creature);
    creature.TryBeginAbility(0);
    Steps(20);
    creature.ResetState();
    ASSERT_FALSE(pump.inUse);
    // No step runs between the reset and the hiding, so the deflation is cut off with the model
    // still inflated.
    creature.sceneObject().SetActive(false);
    creature.sceneObject().SetActive(true);
    // Two steps are far too few for a deflation of 16 passes, so the built size must have been
    // restored by the interruption itself.
    Steps(2);
    EXPECT_NEAR(creature.Model().localScale().x, creature.modelScale, 1e-5f);
    EXPECT_EQ(creature.foodSize, 0);
    creature.TryBeginAbility(0);
    EXPECT_EQ(creature.foodSize, 2) << "raised from its own size, not from an inflated one";
}

TEST_F(MovementAbilities, ASpinnerTurnsFifteenDegreesAStepUntouchableAndBouncy) {
    abilitytest::Player& creature = Build({"Spinner"});
    auto& spinner = Get<Stage::Cell::Spinner>(creature);
    creature.rotationSpeed = 50;  // its own turning plays no part
    // The first turn comes with the start: 350 + 15 = 365, which wraps to 5. Three steps then add
    // 45 and give 50.
    creature.SetRotation(350);
    creature.TryBeginAbility(0);
    EXPECT_FLOAT_EQ(creature.lastRotY, 5) << "past a full turn it starts over";
    Steps(3);
    EXPECT_FLOAT_EQ(creature.lastRotY, 50);
    EXPECT_NEAR(engine::Quaternion::Angle(creature.transform().rotation(), engine::Quaternion::Euler(0, 50, 0)), 0, 1e-3f);
    EXPECT_EQ(creature.behaviour, &spinner.behaviour);
    // SetHealth takes a change, not a new value. The same -50 is ignored while spinning and brings
    // health down to 50 once the spin has ended.
    creature.SetHealth(-50);
    EXPECT_FLOAT_EQ(creature.health, 100);
    ASSERT_TRUE(creature.bounciness);
    EXPECT_TRUE(creature.bounciness->active);

    creature.TryBeginAbility(0);
    EXPECT_TRUE(creature.IsDefaultBehaviour());
    EXPECT_FALSE(creature.bounciness->active);
    creature.SetHealth(-50);
    EXPECT_FLOAT_EQ(creature.health, 50);
    Steps(2);
    EXPECT_FLOAT_EQ(creature.lastRotY, 50) << "stopped: it spins no more";
}

TEST_F(MovementAbilities, ASpeedupSwimsThreeTimesAsFastUntilReleased) {
    abilitytest::Player& creature = Build({"Speedup"});
    creature.TryBeginMove();
    // Measures along z alone, which is the whole distance as long as the creature faces rotation
    // 0.
    const auto travelled = [&](int steps) {
        const float from = creature.transform().position().z;
        Steps(steps);
        return creature.transform().position().z - from;
    };
    // Speed counts as distance per step here: three steps cover three times the speed, and nine
    // times with the ability on.
    EXPECT_NEAR(travelled(3), 3 * creature.speed, 1e-4f);
    creature.TryBeginAbility(0);
    EXPECT_NEAR(travelled(3), 3 * 3 * creature.speed, 1e-4f);
    creature.Move({1, 0, 0});
    EXPECT_FLOAT_EQ(creature.targetRotY, 90) << "it heads where it is steered";
    creature.TryBeginAbility(0);
    // Both the current and the target rotation go back to 0. Otherwise the creature would go on
    // turning towards 90 degrees and part of its path would be missing from z.
    creature.SetRotation(0);
    creature.SetRotationTarget(0.0f);
    EXPECT_NEAR(travelled(3), 3 * creature.speed, 1e-4f);
}

// A lunge at food: a behaviour of its own, with priority.
class Lunge : public Stage::Cell::Creature::Behaviour {
public:
    float MovementSpeed() const override { return 1.8f; }
    float RotationSpeed() const override { return 4; }
    bool Priority() const override { return true; }
};

TEST_F(MovementAbilities, SpinnerAndSpeedupNeedTheCreaturesOwnSteeringToStart) {
    struct Case { const char* id; bool starts; };
    for (auto [id, starts] : {Case{"Spinner", false}, Case{"Speedup", false}, Case{"Electro", true}}) {
        abilitytest::Player& creature = Build({id});
        // The creature keeps a pointer to this local object, so the behaviour has to be ended
        // before the loop body leaves its scope.
        Lunge lunge;
        creature.BeginBehaviour(lunge);
        creature.TryBeginAbility(0);
        EXPECT_EQ(creature.abilities[0]->inUse, starts) << id;
        // Holds for Electro too: it starts, but leaves the steering to the lunge.
        EXPECT_EQ(creature.behaviour, &lunge) << id;
        creature.EndBehaviour(lunge);
        // Electro is skipped because it is already running, and another call would end it.
        if (!starts) {
            creature.TryBeginAbility(0);
            EXPECT_TRUE(creature.abilities[0]->inUse) << id << " starts from its own steering";
        }
        engine::DestroyImmediate(creature.sceneObject());
    }
}

}  // namespace
