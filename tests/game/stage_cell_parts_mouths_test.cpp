// Mouths on contact: a jaw lunges at what it can eat and bites what it cannot, a proboscis
// drinks only from creatures in good health, and suckers pull food in a straight line to the
// sucker that caught it first.

#include "engine/core/world.h"
#include "game/stage/cell/parts/jaw.h"
#include "game/stage/cell/parts/proboscis.h"
#include "game/stage/cell/parts/sucker.h"
#include "game/stage/cell/parts/suckers_holder.h"
#include "tests/game/stage_cell_parts_fixture.h"

namespace {

using celltest::PartsTest;
using celltest::TestCreature;
using Stage::Cell::Food;
using engine::Vector3;

using JawContact = PartsTest;

// Attaches a mouth to a creature, puts food within its reach and steps the world, then reads the
// result from the owner's state, the food's collider and the health on both sides. The jaw and
// proboscis tests run tables of cases in one world, with each new pair ten units further along x
// so that it meets no earlier one. The sucker tests share an owner with two suckers and the one
// holder that moves their food in nine passes. Food that is hunted or sucked turns into a trigger,
// which is how the tests see that it was caught.
TEST_F(JawContact, ItLungesAtSmallerFoodAndBitesAnyOtherCreature) {
    enum class Touch { Meat, Smaller, Equal, Immortal, TeamMate };
    struct Case { const char* what; Touch touch; bool hunts; float lost; bool bites; };
    const Case cases[] = {
        {"meat", Touch::Meat, true, 0, false},
        {"a smaller creature", Touch::Smaller, true, 0, false},
        {"a creature of its size", Touch::Equal, false, 10, true},
        {"an immortal creature", Touch::Immortal, false, 0, true},
        {"a smaller team mate", Touch::TeamMate, false, 0, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        x += 10;
        TestCreature& owner = Body(1, {x, 0, 0}, "Owner");
        auto& jaw = Attach<Stage::Cell::Jaw>(owner, {0, 0, 0.6f});
        EXPECT_NEAR((jaw.direction - Vector3::forward).magnitude(), 0, 1e-5f) << "the jaw faces out from the body";
        Food* food = nullptr;
        TestCreature* prey = nullptr;
        if (c.touch == Touch::Meat) {
            food = &MeatAt({x, 0, 0.9f});
        } else {
            // The owner is of size 1, so the immortal creature and the team mate, both of size 0,
            // are small enough to hunt; it is their immortality or team that must prevent it.
            prey = &Body(c.touch == Touch::Equal ? 1 : 0, {x, 0, 1.0f}, "Prey");
            prey->immortal = c.touch == Touch::Immortal;
            // Body gives a creature a team of its own, so a shared one has to be set by hand.
            if (c.touch == Touch::TeamMate) prey->team = owner.team;
            food = prey;
        }
        Steps(1);
        EXPECT_EQ(owner.IsHuntig(), c.hunts) << c.what;
        EXPECT_EQ(food->mainCollider->isTrigger(), c.hunts) << c.what << ": hunted food passes through bodies";
        // A lunge and a bite play the same clip, so it must run in either case and stay still for
        // the team mate.
        EXPECT_EQ(PartsTest::ModelPlayer(jaw).IsPlaying("active"), c.hunts || c.bites) << c.what;
        if (prey) { EXPECT_FLOAT_EQ(prey->maxHealth - prey->health, c.lost) << c.what; }
        // By now the lunge is over, and what was hunted must be eaten.
        Steps(6);
        EXPECT_FALSE(owner.IsHuntig()) << c.what;
        if (c.touch == Touch::Meat) { EXPECT_FALSE(engine::World::current().Find("Meat")) << "the meat is eaten"; }
        if (c.touch == Touch::Smaller) { EXPECT_TRUE(prey->death) << "the prey is eaten"; }
    }
}

using ProboscisContact = PartsTest;

TEST_F(ProboscisContact, ItDrinksOnlyFromCreaturesOfSizeZeroOrMoreAboveThirtyPerCentHealth) {
    enum class Touch { Healthy, AtThirty, Small, Meat };
    struct Case { const char* what; Touch touch; bool drinks; };
    const Case cases[] = {{"31 % health", Touch::Healthy, true},
                          {"30 % health", Touch::AtThirty, false},
                          {"size -1", Touch::Small, false},
                          {"meat", Touch::Meat, false}};
    float x = 0;
    for (const Case& c : cases) {
        x += 10;
        TestCreature& owner = Body(0, {x, 0, 0}, "Owner");
        auto& proboscis = Attach<Stage::Cell::Proboscis>(owner, {0, 0, 0.6f});
        EXPECT_FALSE(proboscis.EatsPrey());
        TestCreature* prey = nullptr;
        if (c.touch == Touch::Meat) {
            // The prey pointer stays null for meat, which skips the health checks below.
            MeatAt({x, 0, 0.9f});
        } else {
            prey = &Body(c.touch == Touch::Small ? -1 : 0, {x, 0, 1.0f}, "Prey");
            // SetHealth adds its argument: -69 leaves 31 of 100, just above the limit, and -70
            // leaves 30, which is no longer enough.
            if (c.touch == Touch::Healthy) prey->SetHealth(-69);
            if (c.touch == Touch::AtThirty) prey->SetHealth(-70);
        }
        // Read after the wound above, so that the difference below is what the proboscis drank.
        const float before = prey ? prey->health : 0;
        Steps(1);
        EXPECT_EQ(owner.IsSucking(), c.drinks) << c.what;
        if (prey) { EXPECT_FLOAT_EQ(before - prey->health, c.drinks ? 10 : 0) << c.what; }
        // The trigger is switched off while it drinks and stays on when the touch was refused.
        EXPECT_EQ(proboscis.collider->enabled(), !c.drinks) << c.what;
    }
}

class SuckerPull : public PartsTest {
protected:
    SuckerPull()
        : owner(Body(1, {0, 0, 0}, "Owner")),
          first(Attach<Stage::Cell::Sucker>(owner, {0.6f, 0, 0})),
          second(Attach<Stage::Cell::Sucker>(owner, {-0.6f, 0, 0})),
          holder(*first.holder) {}

    // The order of these fields matters, as they are initialised in it: the suckers need the
    // owner, and the holder is taken from the first sucker.
    TestCreature& owner;
    Stage::Cell::Sucker& first;
    Stage::Cell::Sucker& second;
    Stage::Cell::SuckersHolder& holder;
};

TEST_F(SuckerPull, AllSuckersShareOneHolderOnTheCreature) {
    EXPECT_EQ(second.holder.get(), &holder);
    EXPECT_EQ(owner.GetComponent<Stage::Cell::SuckersHolder>(), &holder);
    EXPECT_EQ(holder.creature.get(), &owner);
}

TEST_F(SuckerPull, FoodTouchingASuckerIsPulledInAndEatenOnTheNinthStep) {
    Stage::Cell::Meat& meat = MeatAt({1.0f, 0, 0});
    // The comma runs the wound before the health is read, so the value is the one after losing 50
    // and leaves room for the gain.
    const float health = (owner.SetHealth(-50), owner.health);
    Steps(1);
    ASSERT_EQ(holder.suckedFoodAmount, 1) << "caught on contact";
    EXPECT_TRUE(meat.mainCollider->isTrigger());
    // The contact step made the first pass, so these seven bring it to 8 and the next step makes
    // the ninth.
    Steps(7);
    EXPECT_TRUE(engine::World::current().Find("Meat")) << "8 passes: still on its way";
    Steps(1);
    EXPECT_FALSE(engine::World::current().Find("Meat"));
    EXPECT_FLOAT_EQ(owner.health, health + 2) << "a tenth of a meat piece's 20";
    EXPECT_EQ(holder.suckedFoodAmount, 0);
    EXPECT_TRUE(holder.suckedFood.empty());
    // The routine gets one more step to find that nothing is left and end.
    Steps(1);
    EXPECT_FALSE(holder.IsRoutineRunning("Pull"));
}

TEST_F(SuckerPull, TwoSuckersPullAFoodOnceTowardTheFirstWhichItFollows) {
    // Only the holder pulls here: the suckers' own contacts stay out of it.
    first.collider->SetEnabled(false);
    second.collider->SetEnabled(false);
    TestCreature& prey = Body(0, {0, 0, 6}, "Prey");
    const Vector3 from = prey.Position();
    const float health = (owner.SetHealth(-50), owner.health);
    holder.StartSucking(first, prey);
    holder.StartSucking(second, prey);
    ASSERT_EQ(holder.suckedFood.size(), 1u);
    EXPECT_EQ(holder.suckedFoodAmount, 1);
    // The second call for the same food changes nothing: one entry stays, tied to the sucker that
    // came first.
    EXPECT_EQ(holder.suckedFood.begin()->second.sucker.get(), &first);
    // The first pass runs at once.
    const Vector3 way = first.Position() - from;
    // A pass covers a ninth of the way from where the food was caught. With the pass made by
    // StartSucking, three steps later it stands at 4/9.
    EXPECT_NEAR((prey.Position() - (from + way / 9.0f)).magnitude(), 0, 1e-4f);
    Steps(3);
    EXPECT_NEAR((prey.Position() - (from + way * (4.0f / 9.0f))).magnitude(), 0, 1e-4f);

    owner.transform().SetPosition({2, 0, 0});
    // Body and transform are moved together, so that physics and scene agree on the place before
    // the step.
    owner.rigidbody->SetPosition({2, 0, 0});
    Steps(1);
    const Vector3 moved = first.Position() - from;
    // The place is worked out anew from the starting point to where the sucker is now. The fifth
    // pass therefore puts the food at 5/9 of the new way, not a ninth beyond its last place.
    EXPECT_NEAR((prey.Position() - (from + moved * (5.0f / 9.0f))).magnitude(), 0, 1e-3f) << "it follows the sucker";
    Steps(4);
    EXPECT_TRUE(prey.death) << "eaten on the 9th pass";
    // One meal gives 10; a food counted for both suckers would give 20.
    EXPECT_FLOAT_EQ(owner.health, health + 10) << "and once";
    EXPECT_EQ(holder.suckedFoodAmount, 0);
}

TEST_F(SuckerPull, FoodThatVanishesIsDroppedAndReleasedFoodStaysPassingThrough) {
    TestCreature& gone = Body(0, {0, 0, 6}, "Gone");
    TestCreature& released = Body(0, {0, 0, -6}, "Released");
    holder.StartSucking(first, gone);
    holder.StartSucking(second, released);
    EXPECT_EQ(holder.suckedFoodAmount, 2);
    // Destroyed at once and without telling the holder, whose entry for it stays until the next
    // pass.
    engine::DestroyImmediate(gone.sceneObject());
    // Release takes its entry out immediately, so the count of 1 below belongs to the creature
    // that is gone.
    holder.Release(released);
    EXPECT_EQ(holder.suckedFoodAmount, 1);
    EXPECT_EQ(holder.suckedFood.size(), 1u);
    EXPECT_TRUE(released.mainCollider->isTrigger());
    const Vector3 left = released.Position();
    // This pass meets the vanished food and drops its entry.
    Steps(1);
    EXPECT_EQ(holder.suckedFoodAmount, 0);
    EXPECT_TRUE(holder.suckedFood.empty());
    EXPECT_EQ(released.Position(), left) << "released food is no longer pulled";
    Steps(1);
    EXPECT_FALSE(holder.IsRoutineRunning("Pull"));
}

TEST_F(SuckerPull, HidingTheCreatureCallsThePullsOffAndShownAgainItPullsAfresh) {
    first.collider->SetEnabled(false);
    second.collider->SetEnabled(false);
    TestCreature& prey = Body(0, {0, 0, 6}, "Prey");
    holder.StartSucking(first, prey);
    // Three passes are done by now, one from StartSucking and two from the steps, so the food is
    // caught in mid-pull.
    Steps(2);
    owner.sceneObject().SetActive(false);
    EXPECT_EQ(holder.suckedFoodAmount, 0);
    EXPECT_FALSE(prey.mainCollider->isTrigger()) << "the prey blocks bodies again";
    owner.sceneObject().SetActive(true);
    holder.StartSucking(first, prey);
    // StartSucking makes the first pass again and these steps the other eight.
    Steps(8);
    EXPECT_TRUE(prey.death) << "the new pull runs its 9 passes";
}

}  // namespace
