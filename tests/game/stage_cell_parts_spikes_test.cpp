// Spikes: 20 damage to any creature but a bacterium, at most once per 6 physics steps for each
// victim however many spikes it touches, and copies of a creature that keep no pause.

#include "game/stage/cell/parts/spike.h"
#include "game/stage/cell/parts/spikes_holder.h"
#include "tests/game/stage_cell_parts_fixture.h"

namespace {

using celltest::PartsTest;
using celltest::TestCreature;
using engine::Vector3;

class Spikes : public PartsTest {
protected:
    Spikes()
        : owner(Body(1, {0, 0, 0}, "Owner")),
          left(Attach<Stage::Cell::Spike>(owner, {0.5f, 0, 0.5f}, 0.35f)),
          right(Attach<Stage::Cell::Spike>(owner, {0.5f, 0, -0.5f}, 0.35f)),
          holder(*left.holder) {}

    // Counts all damage since full health, not the last hit: 20 is one hit and 40 is two.
    float Lost(const TestCreature& creature) const { return creature.maxHealth - creature.health; }

    // Members are initialised in the order of declaration: the owner must exist before the spikes
    // are attached to it, and left before holder, which is read from it.
    TestCreature& owner;
    Stage::Cell::Spike& left;
    Stage::Cell::Spike& right;
    Stage::Cell::SpikesHolder& holder;
};

TEST_F(Spikes, TheyAreSharpAndShareOneHolder) {
    EXPECT_TRUE(left.Has(Stage::Cell::UpgradeProperty::Sharp));
    EXPECT_EQ(right.holder.get(), &holder);
    EXPECT_EQ(holder.creature.get(), &owner);
}

TEST_F(Spikes, ACreatureIsHurtAtMostOncePerSixStepsAndEachVictimHasItsOwnPause) {
    TestCreature& first = Body(1, {0, 0, 20}, "First");
    TestCreature& second = Body(1, {0, 0, 30}, "Second");
    // Attack is called directly on victims placed 20 and 30 away, out of the spikes' reach, so
    // that no contact adds a hit of its own.
    holder.Attack(first);
    EXPECT_FLOAT_EQ(Lost(first), 20);
    // Counted from the first hit, the later attacks on this victim come at step 3, at 3 + 2 = 5
    // and at 5 + 1 = 6. The last one is the first to hurt again.
    Steps(3);
    holder.Attack(first);
    holder.Attack(second);
    EXPECT_FLOAT_EQ(Lost(first), 20) << "within its pause";
    EXPECT_FLOAT_EQ(Lost(second), 20) << "another victim is not held by the first one's pause";
    Steps(2);
    holder.Attack(first);
    EXPECT_FLOAT_EQ(Lost(first), 20) << "5 steps on";
    Steps(1);
    holder.Attack(first);
    EXPECT_FLOAT_EQ(Lost(first), 40) << "6 steps on";
}

TEST_F(Spikes, ATeamMateIsNeitherHurtNorHeldInAPause) {
    TestCreature& mate = Body(1, {0, 0, 20}, "Mate");
    mate.team = owner.team;
    holder.Attack(mate);
    EXPECT_FLOAT_EQ(Lost(mate), 0);
    EXPECT_TRUE(holder.creatures.empty());
}

TEST_F(Spikes, OnContactTwoSpikesHurtOnceAndBacteriaAreSpared) {
    struct Case { int size; float lost; };
    float x = 0;
    for (auto [size, lost] : {Case{0, 20}, Case{-2, 0}}) {
        // Each case moves 10 further along x, to 10 and then 20, which leaves the victim of the
        // first case behind.
        x += 10;
        // Touching both spikes of this owner at once.
        owner.transform().SetPosition({x, 0, 0});
        // The transform and the rigidbody are both moved, so that they agree on the place before
        // the step that has to find the contact.
        owner.rigidbody->SetPosition({x, 0, 0});
        // At 0.8 ahead the victim's centre is about 0.58 from both spikes (0.3 along x, 0.5 along
        // z), and their radius of 0.35 covers most of that.
        TestCreature& victim = Body(size, {x + 0.8f, 0, 0}, "Victim");
        Steps(1);
        EXPECT_FLOAT_EQ(Lost(victim), lost) << size;
        // Ten steps outlast the pause of six, so a loss that stays the same can't be put down to
        // the pause.
        Steps(10);
        EXPECT_FLOAT_EQ(Lost(victim), lost) << size << ": staying in touch is not a new contact";
    }
}

TEST_F(Spikes, ACopyOfTheCreatureHurtsAVictimThatTheOriginalHoldsInItsPause) {
    TestCreature& victim = Body(1, {0, 0, 20}, "Victim");
    holder.Attack(victim);
    engine::SceneObject& copy = engine::Instantiate(owner.sceneObject());
    auto* copied = copy.GetComponent<Stage::Cell::SpikesHolder>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->creature.get(), copy.GetComponent<TestCreature>());
    EXPECT_TRUE(copied->creatures.empty()) << "the pause ends with the original's routine, which the copy has not";
    copied->Attack(victim);
    EXPECT_FLOAT_EQ(Lost(victim), 40);
    // No step has run since the first hit, so the original is still in its pause although the copy
    // has just hurt the same victim.
    holder.Attack(victim);
    EXPECT_FLOAT_EQ(Lost(victim), 40) << "the original's pause holds";
}

TEST_F(Spikes, HidingTheCreatureEndsThePausesWithTheirRoutines) {
    TestCreature& victim = Body(1, {0, 0, 20}, "Victim");
    holder.Attack(victim);
    owner.sceneObject().SetActive(false);
    owner.sceneObject().SetActive(true);
    // One step is far less than the six of a pause, so a second hit here shows that hiding the
    // creature cleared the entry and that it did not run out by itself.
    Steps(1);
    holder.Attack(victim);
    EXPECT_FLOAT_EQ(Lost(victim), 40) << "no pause is left that nothing would end";
    Steps(6);
    EXPECT_TRUE(holder.creatures.empty());
}

}  // namespace
