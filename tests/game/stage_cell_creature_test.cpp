// The cell creature: health and scale by size, damage, stamina, steering, behaviours, abilities,
// effects and eating.

#include <cmath>
#include <memory>

#include "engine/core/world.h"
#include "game/stage/cell/effects/effect_cleaner.h"
#include "game/stage/cell/meat.h"
#include "game/stage/cell/parts/mouth.h"
#include "tests/game/stage_cell_fixture.h"

namespace {

using celltest::CellTest;
using celltest::TestAbility;
using celltest::TestCreature;
using celltest::TestEffect;
using Stage::Cell::Creature;
using Name = Stage::Cell::Effect::Name;

using CreatureHealth = CellTest;

// From size 0 up, each size adds 80 health and half a unit of scale: size 3 has 100 + 3 * 80 = 340
// and 1 + 3 * 0.5 = 2.5. Below 0 each size takes 40 health away and the scale is the reciprocal:
// size -1 has 60 and 1 / 1.5 = 2/3. SetSize also fills the health up to the new maximum and copies
// the size to foodSize.
TEST_F(CreatureHealth, MaximumHealthAndBodyScaleFollowTheSize) {
    struct Case { int size; float maxHealth; float scale; };
    for (auto [size, maxHealth, scale] : {Case{-2, 20, 0.5f}, Case{-1, 60, 2.0f / 3.0f}, Case{0, 100, 1}, Case{1, 180, 1.5f},
                                          Case{2, 260, 2}, Case{3, 340, 2.5f}}) {
        TestCreature& creature = MakeCreature(0);
        creature.SetSize(size);
        EXPECT_FLOAT_EQ(creature.maxHealth, maxHealth) << size;
        EXPECT_FLOAT_EQ(creature.health, maxHealth) << size;
        EXPECT_EQ(creature.foodSize, size);
        EXPECT_NEAR(creature.transform().localScale().x, scale, 1e-6f) << size;
        EXPECT_NEAR(creature.transform().localScale().z, scale, 1e-6f) << size;
    }
}

// SetHealth takes a change, not a new value. At size 2 the creature keeps 130 of 260, one half; at
// size 1 the maximum is 180, so the same half is 90. Unlike SetSize on a fresh creature, shrinking
// must not heal.
TEST_F(CreatureHealth, DecreasingTheSizeKeepsTheHealthFraction) {
    TestCreature& creature = MakeCreature(2);
    creature.SetHealth(-130);
    creature.DecreaseSize();
    EXPECT_EQ(creature.size, 1);
    EXPECT_FLOAT_EQ(creature.maxHealth, 180);
    EXPECT_FLOAT_EQ(creature.health, 90);
    EXPECT_FLOAT_EQ(creature.transform().localScale().x, 1.5f);
}

// An attacker of size -2 deals a fifth of the 50 and one of size -1 three fifths, the same shares
// as their own maximum health of 20 and 60 out of 100. Size 0 is already smaller than this victim
// yet deals the full 50, and size 2 deals no more than that.
TEST_F(CreatureHealth, DamageFromASmallerAttackerShrinksAndATeamMateDealsNone) {
    struct Case { int attackerSize; float lost; };
    for (auto [attackerSize, lost] : {Case{-2, 10}, Case{-1, 30}, Case{0, 50}, Case{2, 50}}) {
        TestCreature& victim = MakeCreature(1);
        TestCreature& attacker = MakeCreature(attackerSize);
        victim.team = 1, attacker.team = 2;
        EXPECT_TRUE(victim.TrySetHealth(attacker, -50));
        EXPECT_NEAR(victim.maxHealth - victim.health, lost, 1e-4f) << attackerSize;
    }
    // The attack on a team mate reports false and leaves the health at the full 180, so callers
    // can tell a refused hit from one that landed.
    TestCreature& victim = MakeCreature(1);
    TestCreature& mate = MakeCreature(1);
    victim.team = mate.team = 7;
    EXPECT_FALSE(victim.TrySetHealth(mate, -50));
    EXPECT_FLOAT_EQ(victim.health, 180);
}

// The health is capped only from above: 60 + 1000 ends at 100, while a fatal blow leaves it
// negative. Code that reads health must therefore expect values below 0.
TEST_F(CreatureHealth, HealingStopsAtTheMaximumAndDeathComesOnceBelowZero) {
    TestCreature& creature = MakeCreature(0);
    creature.SetHealth(-40);
    creature.SetHealth(1000);
    EXPECT_FLOAT_EQ(creature.health, 100);

    // Immortality turns away the loss itself, so the health stays at 100 and there is nothing to
    // settle once the flag is cleared.
    creature.immortal = true;
    creature.SetHealth(-500);
    EXPECT_FLOAT_EQ(creature.health, 100);
    EXPECT_FALSE(creature.death);

    creature.immortal = false;
    // 100 - 130 gives -30.
    creature.SetHealth(-130);
    EXPECT_TRUE(creature.death);
    EXPECT_FLOAT_EQ(creature.health, -30);  // not raised back to 0
    EXPECT_TRUE(creature.Stun());           // dying resets the creature's state
    // A dead creature still takes changes to its health, here -30 - 10 = -40, and remains dead.
    creature.SetHealth(-10);
    EXPECT_FLOAT_EQ(creature.health, -40);
    EXPECT_TRUE(creature.death);
}

using CreatureStamina = CellTest;

// From 30, thirteen seconds at 5 a second give 30 + 65 = 95, exactly where the slow part begins.
TEST_F(CreatureStamina, RefillsAtFivePerSecondThenSlowsOverTheLastFivePoints) {
    TestCreature& creature = MakeCreature(0);
    creature.SetStamina(-70);
    ASSERT_FLOAT_EQ(creature.stamina, 30);
    EXPECT_TRUE(creature.staminaCharging);
    // The first refill comes at the end of the frame in which the stamina fell.
    Steps(13 * GlobalInfo::fps);
    EXPECT_NEAR(creature.stamina, 95, 0.01f);
    // At the full rate the last 5 points would take one second. After five seconds the stamina is
    // still short of 100, so charging has not finished and the flag stays up.
    Steps(5 * GlobalInfo::fps);
    EXPECT_GT(creature.stamina, 99);
    EXPECT_LT(creature.stamina, 100);
    EXPECT_TRUE(creature.staminaCharging);
}

// A time scale of 0 holds the refill back although steps go on being made. Hiding the creature is
// stronger: it ends the charging, and showing it again does not resume it by itself.
TEST_F(CreatureStamina, NothingRefillsWhilePausedOrHiddenAndShowingAgainStartsAnew) {
    TestCreature& creature = MakeCreature(0);
    creature.SetStamina(-50);
    engine::Time::timeScale = 0;
    Steps(30);
    EXPECT_FLOAT_EQ(creature.stamina, 50);
    // The time scale is global, so it has to be back at 1 before the later steps can refill
    // anything.
    engine::Time::timeScale = 1;

    creature.sceneObject().SetActive(false);
    EXPECT_FALSE(creature.staminaCharging);
    creature.sceneObject().SetActive(true);
    // A whole second passes with no gain, since only a new change of the stamina starts the
    // charging.
    Steps(30);
    EXPECT_FLOAT_EQ(creature.stamina, 50);
    // The loss to 40 sets the charging going again, and one second at 5 a second brings it to 45.
    creature.SetStamina(-10);
    EXPECT_TRUE(creature.staminaCharging);
    Steps(GlobalInfo::fps);
    EXPECT_NEAR(creature.stamina, 45, 0.01f);
}

// The gain is cut off at the top: 99 + 50 gives 100, not 149.
TEST_F(CreatureStamina, ItNeverRisesAboveTheMaximum) {
    TestCreature& creature = MakeCreature(0);
    creature.SetStamina(-1);
    creature.SetStamina(50);
    EXPECT_FLOAT_EQ(creature.stamina, 100);
}

using CreatureSteering = CellTest;

// The creature starts at heading 0 and is told to go to +x, heading 90. Being far off, it turns on
// the spot until the rest of the turn is small, and only then travels. Its own turning speed is
// 1.8 degrees a step, so the spin makes 7.2.
TEST_F(CreatureSteering, FarOffTheCourseItStopsAndSpinsAtFourTimesItsTurningSpeedUntilWithinFiveDegrees) {
    TestCreature& creature = MakeCreature(0);
    creature.TryBeginMove();
    const engine::Vector3 right{1, 0, 0};
    std::vector<float> headings;
    int spinSteps = 0;
    // Move is called anew before each step, as a controller would do, and the loop leaves as soon
    // as the creature no longer spins. The bound of 40 steps only keeps a spin that never ends
    // from hanging the test.
    for (int step = 0; step < 40; ++step) {
        creature.Move(right);
        if (!creature.spinning) break;
        const engine::Vector3 before = creature.Position();
        Steps(1);
        EXPECT_EQ(creature.Position(), before) << "a spinning creature stands still";
        headings.push_back(creature.lastRotY);
        ++spinSteps;
    }
    // 7.2 degrees a step: 12 steps reach 86.4, 3.6 off the course.
    ASSERT_EQ(spinSteps, 12);
    // The headings grow evenly, 7.2, 14.4 and so on. After eleven steps it is at 79.2, still 10.8
    // off, so the twelfth is needed to come within 5.
    for (std::size_t i = 0; i < headings.size(); ++i) EXPECT_NEAR(headings[i], 7.2f * static_cast<float>(i + 1), 1e-3f);
    EXPECT_FALSE(creature.spinning);
    // With the spin over, the threshold in force is the grounded one again, which the next turn is
    // measured against.
    EXPECT_EQ(creature.spinningTreshold, Creature::groundedRotationTreshold);

    // Moving on, it finishes the turn at its own speed and travels along its heading.
    Steps(1);
    // 86.4 + 1.8 = 88.2, and one more step of 1.8 reaches 90, where the heading stays without
    // overshooting.
    EXPECT_NEAR(creature.lastRotY, 88.2f, 1e-3f);
    Steps(2);
    EXPECT_NEAR(creature.lastRotY, 90, 1e-3f);
    // The position is taken only after the turn is complete, so that the whole step of moveSpeed
    // goes along x and none along z.
    const engine::Vector3 before = creature.Position();
    Steps(1);
    EXPECT_NEAR(creature.Position().x - before.x, Creature::moveSpeed, 1e-5f);
    EXPECT_NEAR(creature.Position().z - before.z, 0, 1e-5f);
}

// Heading 0 means +z as long as the front is the default one, so three steps carry the creature 3
// * moveSpeed along z. TryEndMove stops the travel at once, without a step of drift.
TEST_F(CreatureSteering, StoppingKeepsTheHeadingAndATurnedFrontChangesTheCourse) {
    TestCreature& creature = MakeCreature(0);
    creature.TryBeginMove();
    creature.Move({0, 0, 1});  // already on course: no spin
    EXPECT_FALSE(creature.spinning);
    Steps(3);
    EXPECT_NEAR(creature.Position().z, 3 * Creature::moveSpeed, 1e-5f);
    creature.TryEndMove();
    const engine::Vector3 stopped = creature.Position();
    Steps(3);
    EXPECT_EQ(creature.Position(), stopped);

    // With its front to the right, heading 0 travels to +x, and aiming at +z means heading -90.
    creature.SetFront({1, 0, 0});
    creature.SetRotationTarget(engine::Vector3{0, 0, 1});
    EXPECT_NEAR(creature.targetRotY, -90, 1e-3f);
    const engine::Vector3 d = creature.GetDirection(0);
    EXPECT_NEAR(d.x, 1, 1e-6f);
    EXPECT_NEAR(d.z, 0, 1e-6f);
}

TEST_F(CreatureSteering, ImprovementsMultiplySpeedAndTurning) {
    TestCreature& creature = MakeCreature(0);
    creature.AddImporvement(Improvement::Speed, 1);
    EXPECT_NEAR(creature.speed, 0.2f, 1e-6f);
    creature.AddImporvement(Improvement::Speed, 2);
    EXPECT_NEAR(creature.speed, 0.2f * 2.4f, 1e-6f);
    creature.AddImporvement(Improvement::Agility, 1.5f);
    EXPECT_NEAR(creature.rotationSpeed, 5.4f, 1e-5f);
}

// A behaviour that notes whether it has priority.
class Pushed : public Creature::Behaviour {
public:
    // The creature refers to a behaviour by its address and does not copy it, so the object has to
    // outlive its time in force. The two speeds are fixed; the tests below vary only the priority.
    explicit Pushed(bool priority_) : priority(priority_) {}
    float MovementSpeed() const override { return 2; }
    float RotationSpeed() const override { return 0; }
    bool Priority() const override { return priority; }
    bool priority;
};

using CreatureBehaviours = CellTest;

// The creature has one place in force and one hidden place. Beginning the priority behaviour moves
// the stun to the hidden place, and ending it moves the stun back and empties that place. The
// default returns only when nothing is hidden.
TEST_F(CreatureBehaviours, APriorityBehaviourHidesTheOneInForceAndGivesItBack) {
    TestCreature& creature = MakeCreature(0);
    Pushed stun(false), hunt(true);
    creature.BeginBehaviour(stun);
    creature.BeginBehaviour(hunt);
    EXPECT_EQ(creature.behaviour, &hunt);
    EXPECT_EQ(creature.hiddenBehaviour, &stun);
    creature.EndBehaviour(hunt);
    EXPECT_EQ(creature.behaviour, &stun);
    EXPECT_EQ(creature.hiddenBehaviour, nullptr);
    creature.EndBehaviour(stun);
    EXPECT_TRUE(creature.IsDefaultBehaviour());
}

// Of the four pairs only a plain behaviour followed by a priority one leaves the first in
// hiddenBehaviour. In the other three the second simply replaces the first, which will not come
// back.
TEST_F(CreatureBehaviours, OnlyAPriorityOverANonPriorityIsKeptAside) {
    struct Case { bool first, second; bool hidden; };
    for (auto [first, second, hidden] : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false},
                                          Case{true, false, false}}) {
        TestCreature& creature = MakeCreature(0);
        Pushed a(first), b(second);
        creature.BeginBehaviour(a);
        creature.BeginBehaviour(b);
        EXPECT_EQ(creature.hiddenBehaviour == &a, hidden) << first << second;
        // Over the default behaviour nothing is ever kept aside.
        creature.EndBehaviour(b);
    }
}

// The second argument of BeginBehaviour makes the creature move while it is pushed, whatever its
// controller asked for. The controller's wish is kept apart, and it alone settles whether the
// default behaviour returns with speed 1 or 0.
TEST_F(CreatureBehaviours, TheDefaultComesBackMovingOnlyIfTheControllerStillWantsToMove) {
    for (bool wantsToMove : {true, false}) {
        TestCreature& creature = MakeCreature(0);
        Pushed pushed(false);
        creature.BeginBehaviour(pushed, true);
        EXPECT_TRUE(creature.moving);
        // The wish is recorded even while another behaviour is in force, so an order given during
        // a push is not lost.
        if (wantsToMove) creature.TryBeginMove();
        creature.EndBehaviour(pushed);
        EXPECT_TRUE(creature.IsDefaultBehaviour());
        EXPECT_EQ(creature.moving, wantsToMove);
        EXPECT_FLOAT_EQ(creature.behaviour->MovementSpeed(), wantsToMove ? 1.0f : 0.0f);
    }
}

// The stun runs out while the hunt still hides it. Its end must clear the hidden place and leave
// the hunt alone; otherwise the end of the hunt would bring back a behaviour that is already over.
TEST_F(CreatureBehaviours, EndingABehaviourNotInForceOnlyForgetsTheHiddenOne) {
    TestCreature& creature = MakeCreature(0);
    Pushed stun(false), hunt(true);
    creature.BeginBehaviour(stun);
    creature.BeginBehaviour(hunt);
    creature.EndBehaviour(stun);
    EXPECT_EQ(creature.behaviour, &hunt);
    EXPECT_EQ(creature.hiddenBehaviour, nullptr);
    creature.EndBehaviour(hunt);
    EXPECT_TRUE(creature.IsDefaultBehaviour());
}

class CreatureAbilities : public CellTest {
protected:
    // Wires the ability by hand. The number given to TryBeginAbility is the place in the
    // creature's list, so the first one added here is ability 0. The surplus must be there on top
    // of the start cost but is not spent, while the cost is paid at each step of use.
    TestAbility& AddAbility(TestCreature& creature, float startCost, int surplus, float cost) {
        TestAbility& ability = creature.sceneObject().AddComponent<TestAbility>();
        ability.creature = &creature;
        ability.startCost = startCost;
        ability.requiredSurplus = surplus;
        ability.cost = cost;
        creature.abilities.emplace_back(&ability);
        return ability;
    }
};

// The start needs 15 + 20 = 35 stamina, and exactly 35 is enough. Only the start cost of 15 and
// the first step's 1 are then taken: 35 - 16 = 19.
TEST_F(CreatureAbilities, TheButtonTogglesAndStaminaDecidesTheStart) {
    TestCreature& creature = MakeCreature(0);
    TestAbility& ability = AddAbility(creature, 15, 20, 1);
    creature.SetStamina(-66);  // 34: one short of start cost and surplus
    creature.TryBeginAbility(0);
    EXPECT_FALSE(ability.inUse);
    creature.SetStamina(1);
    creature.TryBeginAbility(0);
    EXPECT_TRUE(ability.inUse);
    // The start cost, and the first step's cost paid as the usage routine starts.
    EXPECT_FLOAT_EQ(creature.stamina, 19);
    // One step was counted at the start, so three more make 4.
    Steps(3);
    EXPECT_EQ(ability.steps, 4);
    creature.TryBeginAbility(0);
    EXPECT_FALSE(ability.inUse);
    EXPECT_EQ(ability.ends, 1);
    const int steps = ability.steps;
    Steps(3);
    EXPECT_EQ(ability.steps, steps) << "the usage routine ended with the ability";
}

// The cost of 40 can be met twice, from 100 and from 60, which gives the two counted steps. A
// refill of 5 a second adds only about 0.17 in a step, far from the 20 or so still lacking.
TEST_F(CreatureAbilities, RunningOutOfStaminaEndsTheAbilityWithoutPayingTheLastStep) {
    TestCreature& creature = MakeCreature(0);
    TestAbility& ability = AddAbility(creature, 0, 0, 40);
    creature.TryBeginAbility(0);  // pays 40 at once: 60 left
    Steps(1);                     // 20 left
    Steps(1);                     // 40 > 20 + refill: the ability ends
    EXPECT_FALSE(ability.inUse);
    EXPECT_EQ(ability.ends, 1);
    EXPECT_EQ(ability.steps, 2);
    EXPECT_LT(creature.stamina, 40);
}

// All costs are 0, so the stamina cannot be the reason for the refusal; the stun flag alone keeps
// the ability from beginning.
TEST_F(CreatureAbilities, AStunnedCreatureBeginsNothing) {
    TestCreature& creature = MakeCreature(0);
    TestAbility& ability = AddAbility(creature, 0, 0, 0);
    creature.ResetState();
    ASSERT_TRUE(creature.Stun());
    creature.TryBeginAbility(0);
    EXPECT_FALSE(ability.inUse);
    Steps(1);
    EXPECT_FALSE(creature.Stun()) << "the cleaner stuns for one step";
    creature.TryBeginAbility(0);
    EXPECT_TRUE(ability.inUse);
}

using CreatureEffects = CellTest;

// The pass runs from the last effect added to the first. An effect that ends in its own update can
// then be taken out of the list without moving those that still wait for their turn. effectsAmount
// has to follow the list each time.
TEST_F(CreatureEffects, EffectsUpdateBackwardsAndMayEndDuringThePass) {
    TestCreature& creature = MakeCreature(0);
    std::vector<std::string> journal;
    // One step long (1/30 s), then two steps long.
    creature.AddEffect(std::make_shared<TestEffect>(creature, journal, "short", Name::Blind, 1.0f / 30.0f + 1e-6f));
    creature.AddEffect(std::make_shared<TestEffect>(creature, journal, "long", Name::Suck, 2.0f / 30.0f + 1e-6f));
    ASSERT_EQ(creature.effectsAmount, 2);
    journal.clear();
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"long update", "short update", "short end"}));
    EXPECT_EQ(creature.effectsAmount, 1);
    journal.clear();
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"long update", "long end"}));
    EXPECT_EQ(creature.effectsAmount, 0);
    EXPECT_TRUE(creature.effects.empty());
}

// Two effects count as equal when they carry the same name. The new one is refused and dropped,
// and the running one goes back to progress 0, so the return value of false does not mean that
// nothing happened.
TEST_F(CreatureEffects, AnEqualEffectRestartsTheRunningOne) {
    TestCreature& creature = MakeCreature(0);
    std::vector<std::string> journal;
    EXPECT_TRUE(creature.TryAddEffect(std::make_shared<TestEffect>(creature, journal, "first", Name::Blind, 0.2f)));
    Steps(4);
    ASSERT_EQ(creature.effects.front()->progress, 4);
    EXPECT_FALSE(creature.TryAddEffect(std::make_shared<TestEffect>(creature, journal, "second", Name::Blind, 0.2f)));
    EXPECT_EQ(creature.effects.size(), 1u);
    EXPECT_EQ(creature.effects.front()->progress, 0);
    // The last entry comes from the first effect, which shows that the second never began.
    EXPECT_EQ(journal.back(), "first reset");
    EXPECT_TRUE(creature.HasEffect(Name::Blind));
    EXPECT_FALSE(creature.HasEffect(Name::Hunt));
}

// It is the effect's type, here Stun, and not its name Freeze that clears the others. They are
// cancelled in the order they were added and before the new one begins, so nothing they undo can
// spoil what it sets up.
TEST_F(CreatureEffects, AStunTypeEffectCancelsEveryEffectAndAbilityAndThenRefusesNewOnes) {
    TestCreature& creature = MakeCreature(0);
    TestAbility& ability = creature.sceneObject().AddComponent<TestAbility>();
    ability.creature = &creature;
    creature.abilities.emplace_back(&ability);
    creature.TryBeginAbility(0);
    ASSERT_TRUE(ability.inUse);

    std::vector<std::string> journal;
    creature.AddEffect(std::make_shared<TestEffect>(creature, journal, "hunt", Name::Hunt, 1));
    creature.AddEffect(std::make_shared<TestEffect>(creature, journal, "blind", Name::Blind, 1));
    journal.clear();
    creature.AddEffect(std::make_shared<TestEffect>(creature, journal, "freeze", Name::Freeze, 1, Name::Stun));
    EXPECT_EQ(journal, (std::vector<std::string>{"hunt cancel", "blind cancel", "freeze begin"}));
    EXPECT_FALSE(ability.inUse);
    EXPECT_EQ(ability.ends, 1);
    ASSERT_EQ(creature.effectsAmount, 1);

    // The real cleaner sets the stun flag; while it holds nothing new comes in.
    creature.CancelEffects();
    creature.ResetState();
    ASSERT_TRUE(creature.Stun());
    journal.clear();
    EXPECT_FALSE(creature.TryAddEffect(std::make_shared<TestEffect>(creature, journal, "late", Name::Blind, 1)));
    // An empty journal means the late effect was turned away before any of its steps ran.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(creature.HasEffect(Name::Blind));
}

// For its one step the cleaner puts in a behaviour with speed 0. The order to move was given
// earlier and is not wiped by the reset, so the creature goes on afterwards without a new
// TryBeginMove.
TEST_F(CreatureEffects, TheCleanerStunsUntilTheNextStepAndTheCreatureMovesOnAsItWasTold) {
    TestCreature& creature = MakeCreature(0);
    creature.TryBeginMove();
    creature.ResetState();
    EXPECT_TRUE(creature.Stun());
    EXPECT_FALSE(creature.IsDefaultBehaviour());
    EXPECT_FLOAT_EQ(creature.behaviour->MovementSpeed(), 0);
    Steps(1);
    EXPECT_FALSE(creature.Stun());
    EXPECT_TRUE(creature.IsDefaultBehaviour());
    EXPECT_TRUE(creature.moving);
    EXPECT_TRUE(creature.effects.empty());
}

using CreatureEating = CellTest;

// A mouth that takes anything smaller than its owner.
class TakesSmaller : public Stage::Cell::Mouth {
    ENGINE_COMPONENT(TakesSmaller)
public:
    // Food of the same size is refused, as the comparison is strict. The owner is read here, so
    // the mouth needs its creature before it is asked.
    bool IsEatable(Stage::Cell::Food& food) const override { return food.Size() < creature->size; }
};

// The eater has 260 - 100 = 160 left, and a tenth of the prey's 180 adds 18. The meat then adds 2,
// which makes 180.
TEST_F(CreatureEating, EatingKillsThePreyAndHealsATenthOfItsHealth) {
    TestCreature& eater = MakeCreature(2);
    eater.SetHealth(-100);
    TestCreature& prey = MakeCreature(1, "Prey");
    eater.Eat(prey);
    EXPECT_TRUE(prey.death);
    EXPECT_FLOAT_EQ(eater.health, 160 + 18);

    engine::SceneObject& piece = engine::SceneObject::Create("Meat");
    piece.AddComponent<engine::Rigidbody>();
    Stage::Cell::Meat& meat = piece.AddComponent<Stage::Cell::Meat>();
    eater.Eat(meat);
    EXPECT_FLOAT_EQ(eater.health, 180);
    // The eaten piece is gone from the world only after a step, so the lookup has to wait for one.
    Steps(1);
    EXPECT_TRUE(eater.sceneObject().activeSelf());
    EXPECT_FALSE(engine::World::current().Find("Meat")) << "an eaten piece is destroyed";
}

// A creature asks its mouth what it can eat, and without one the answer is no for any food. Being
// dangerous to another follows the same answer, which is why the small creature, having no mouth,
// is no danger.
TEST_F(CreatureEating, WithoutAMouthNothingIsEatableAndTheMouthDecidesOtherwise) {
    TestCreature& creature = MakeCreature(0);
    TestCreature& small = MakeCreature(-1, "Small");
    EXPECT_FALSE(creature.IsEatable(small));
    EXPECT_FALSE(creature.IsDangerousTo(small));
    engine::SceneObject& part = engine::SceneObject::Create("Mouth", &creature.transform());
    TakesSmaller& mouth = part.AddComponent<TakesSmaller>();
    engine::SceneObject& placed = engine::SceneObject::Create("Placed", &creature.transform());
    placed.transform().SetLocalPosition({0, 0.3f, 2});
    BuildedUpgrade::Data data(placed, placed.transform(), UpgradeObjectData({0, 0.3f, 2}, 0, 0));
    mouth.Begin(creature, data);
    EXPECT_EQ(creature.mouth.get(), &mouth);
    // The direction comes from where the part is placed, with the height left out and the length
    // brought to 1: (0, 0.3, 2) becomes (0, 0, 1).
    EXPECT_NEAR(mouth.direction.z, 1, 1e-6f);
    EXPECT_NEAR(mouth.direction.y, 0, 1e-6f);
    EXPECT_TRUE(creature.IsEatable(small));
    EXPECT_TRUE(creature.IsDangerousTo(small));
    EXPECT_FALSE(small.IsDangerousTo(creature));
}

// The question is put to the target about the one who asks. Sharing a team is enough, and so is
// the target being immortal, even across teams.
TEST_F(CreatureEating, ImmortalOrTeamMatesAreIgnored) {
    TestCreature& a = MakeCreature(0);
    TestCreature& b = MakeCreature(0);
    a.team = 1, b.team = 2;
    EXPECT_FALSE(b.ShouldBeIgnored(a));
    b.team = 1;
    EXPECT_TRUE(b.ShouldBeIgnored(a));
    b.team = 2, b.immortal = true;
    EXPECT_TRUE(b.ShouldBeIgnored(a));
}

}  // namespace

namespace {

using CreatureCopies = celltest::CellTest;

// A copied creature must not keep pointers into the original. Its default behaviour and rigidbody
// have to be its own, or steering one would steer the other. Size and the wish to move carry over,
// while running effects do not.
TEST_F(CreatureCopies, ACopySteersItselfWithItsOwnDefaultBehaviourAndNoneOfTheOriginalsEffects) {
    TestCreature& original = MakeCreature(1);
    original.TryBeginMove();
    std::vector<std::string> journal;
    original.AddEffect(std::make_shared<TestEffect>(original, journal, "blind", Name::Blind, 1));
    auto& copy = *engine::Instantiate(original.sceneObject()).GetComponent<TestCreature>();
    EXPECT_TRUE(copy.effects.empty());
    ASSERT_TRUE(copy.IsDefaultBehaviour());
    EXPECT_NE(copy.defaultBehaviour, original.defaultBehaviour);
    EXPECT_FLOAT_EQ(copy.behaviour->MovementSpeed(), 1) << "it keeps moving as the original did";
    EXPECT_EQ(copy.rigidbody.get(), copy.GetComponent<engine::Rigidbody>());
    EXPECT_FLOAT_EQ(copy.maxHealth, 180);

    // Turning only the copy shows that the two share no steering state.
    copy.Move({1, 0, 0});
    EXPECT_TRUE(copy.spinning);
    EXPECT_FALSE(original.spinning);
    EXPECT_EQ(original.effects.size(), 1u);
}

}  // namespace

namespace {

using CreatureMoons = celltest::CellTest;

// The moon starts straight ahead on +z, at 1 + 3.5 = 4.5. Despite its name anglePerSecond is spent
// whole in each Update, so 13 calls turn the moon by 13 * 7 = 91 degrees, just past the quarter.
TEST_F(CreatureMoons, AMoonCirclesItsCreatureAtThreeAndAHalfUnitsSevenDegreesAStep) {
    TestCreature& creature = MakeCreature(0);
    creature.transform().SetPosition({2, 0, 1});
    engine::SceneObject& moon = engine::SceneObject::Create("Moon");
    // The orbit is returned by value and the caller drives it; here Update is called by hand, with
    // no steps of the world.
    Stage::Cell::OrbitMovement orbit = creature.AddMoon(moon.transform());
    EXPECT_NEAR(moon.transform().position().z, 1 + 3.5f, 1e-5f);
    EXPECT_NEAR(orbit.anglePerSecond, 7, 1e-5f);
    // A quarter turn is 90 / 7 steps; each keeps the distance, and the creature's moves carry it.
    for (int i = 0; i < 13; ++i) orbit.Update();
    const engine::Vector3 offset = moon.transform().position() - creature.Position();
    EXPECT_NEAR(std::hypot(offset.x, offset.z), 3.5f, 1e-4f);
    EXPECT_NEAR(std::atan2(offset.x, offset.z) * 180 / engine::Pi, 91, 1e-3f);
    creature.transform().SetPosition({0, 0, 0});
    // The moon does not follow by itself: after the creature has moved, UpdatePosition sets it at
    // its distance around the new place. The creature is at the origin, so the moon's position is
    // also its offset.
    orbit.UpdatePosition();
    EXPECT_NEAR(std::hypot(moon.transform().position().x, moon.transform().position().z), 3.5f, 1e-4f);
    orbit.Wipe();
    // Wipe takes the moon away with the next step, not at once.
    Steps(1);
    EXPECT_FALSE(engine::World::current().Find("Moon"));
}

}  // namespace
