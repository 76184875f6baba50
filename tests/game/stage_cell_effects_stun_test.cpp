// Stuns, freezes and the lunge of a hunt: restarting instead of stacking, the stun flag keeping
// a second stun-type effect out, the ice shell, and a hunt that ends in a meal or is called off.

#include <memory>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "game/stage/cell/effects/effect_cleaner.h"
#include "game/stage/cell/effects/freeze.h"
#include "game/stage/cell/effects/hunt.h"
#include "game/stage/cell/effects/stun.h"
#include "game/stage/cell/parts/jaw.h"
#include "tests/game/stage_cell_fixture.h"

namespace {

using celltest::CellTest;
using celltest::TestCreature;
using Stage::Cell::Creature;
using Stage::Cell::Effect;
using Name = Stage::Cell::Effect::Name;

class StunEffects : public CellTest {
protected:
    // The shell a freeze puts on: an inactive template with a growing clip.
    engine::SceneObject& IceTemplate() {
        engine::SceneObject& holder = engine::SceneObject::Create("Templates");
        holder.SetActive(false);
        engine::SceneObject& shell = engine::SceneObject::Create("IceShell", &holder.transform());
        auto clip = engine::AnimationClip::Create("freeze", engine::AnimationWrap::ClampForever);
        clip->AddPositionKey("", 0, {0, 0, 0});
        clip->AddPositionKey("", 1, {0, 1, 0});
        shell.AddComponent<engine::AnimationPlayer>().AddClip(clip);
        return shell;
    }
    // The shell is looked up by its name among the creature's children, and the result is null
    // while none is worn.
    engine::Transform* Shell(Creature& creature) { return creature.transform().Find("IceShell"); }
};

// The second stun comes at step 40, so the end moves from step 60 to step 100. The stun flag keeps
// out new effects, but an equal one must still reach the running stun to restart it.
TEST_F(StunEffects, ASecondStunRestartsTheRunningOneInsteadOfStacking) {
    TestCreature& creature = MakeCreature(0);
    creature.TryBeginMove();
    ASSERT_TRUE(creature.TryAddEffect(std::make_shared<Stage::Cell::Stun>(creature)));
    EXPECT_EQ(creature.effects.front()->duration, 60);
    Steps(40);
    const engine::Vector3 stoodAt = creature.Position();
    EXPECT_FALSE(creature.TryAddEffect(std::make_shared<Stage::Cell::Stun>(creature)));
    ASSERT_EQ(creature.effectsAmount, 1);
    EXPECT_EQ(creature.effects.front()->progress, 0);
    // These 59 steps reach step 99 in all, well past the point where the first stun alone would
    // have ended.
    Steps(59);
    EXPECT_TRUE(creature.Stun()) << "60 steps from the second stun, not from the first";
    EXPECT_EQ(creature.Position(), stoodAt) << "a stunned creature does not move";
    Steps(1);
    EXPECT_FALSE(creature.Stun());
    EXPECT_TRUE(creature.IsDefaultBehaviour());
    Steps(1);
    EXPECT_NE(creature.Position(), stoodAt) << "it moves on as it was told";
}

// The two have different names, so neither can restart the other, and whichever comes first raises
// the flag that turns the second away. No shell may appear when it is the freeze that was refused.
TEST_F(StunEffects, AFreezeAndAStunKeepEachOtherOutThroughTheStunFlag) {
    engine::SceneObject& ice = IceTemplate();
    const auto stun = [](Creature& c) -> std::shared_ptr<Effect> { return std::make_shared<Stage::Cell::Stun>(c); };
    const auto freeze = [&](Creature& c) -> std::shared_ptr<Effect> { return std::make_shared<Stage::Cell::Freeze>(c, ice); };
    struct Case { const char* what; std::function<std::shared_ptr<Effect>(Creature&)> first, second; Name kept; };
    for (const Case& c : {Case{"stun, then freeze", stun, freeze, Name::Stun}, Case{"freeze, then stun", freeze, stun, Name::Freeze}}) {
        TestCreature& creature = MakeCreature(0);
        ASSERT_TRUE(creature.TryAddEffect(c.first(creature))) << c.what;
        EXPECT_FALSE(creature.TryAddEffect(c.second(creature))) << c.what;
        ASSERT_EQ(creature.effectsAmount, 1) << c.what;
        EXPECT_EQ(creature.effects.front()->Id(), c.kept) << c.what;
        EXPECT_EQ(Shell(creature) != nullptr, c.kept == Name::Freeze) << c.what;
    }
}

// The second freeze is refused but rewinds the clip on the shell already worn, so the player found
// before it remains the one to look at. The freeze then lasts 60 steps from that hit, 80 in all.
TEST_F(StunEffects, AFreezeWearsAShellThatAHitRewindsAndTheEndTakesAway) {
    engine::SceneObject& ice = IceTemplate();
    TestCreature& creature = MakeCreature(1);
    ASSERT_TRUE(creature.TryAddEffect(std::make_shared<Stage::Cell::Freeze>(creature, ice)));
    EXPECT_TRUE(creature.Stun());
    EXPECT_EQ(creature.effects.front()->Type(), Name::Stun);
    engine::Transform* shell = Shell(creature);
    ASSERT_TRUE(shell);
    auto* player = shell->sceneObject().GetComponent<engine::AnimationPlayer>();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->IsPlaying("freeze"));
    Steps(20);
    // Twenty steps are two thirds of a second, so the clip is well under way before the hit sets
    // it back to 0.
    EXPECT_GT(player->GetState("freeze")->time, 0.3f);

    EXPECT_FALSE(creature.TryAddEffect(std::make_shared<Stage::Cell::Freeze>(creature, ice)));
    EXPECT_EQ(player->GetState("freeze")->time, 0) << "hit again: the shell grows anew";
    EXPECT_TRUE(player->IsPlaying("freeze"));
    Steps(60);
    EXPECT_FALSE(creature.Stun());
    EXPECT_FALSE(Shell(creature)) << "the shell goes with the freeze";
    EXPECT_TRUE(creature.effects.empty());
}

class HuntEffect : public CellTest {
protected:
    // A creature whose capsule blocks bodies, to be hunted.
    TestCreature& Prey(int size, engine::Vector3 at) {
        // The main collider is set by hand because the hunt turns it into a trigger and back. The
        // team number is set as well, since team mates are ignored.
        TestCreature& prey = MakeCreature(size, "Prey");
        prey.transform().SetPosition(at);
        prey.mainCollider = &prey.sceneObject().AddComponent<engine::CapsuleCollider>();
        prey.team = 99;
        return prey;
    }
    // A jaw facing +x on `owner`.
    Stage::Cell::Jaw& JawOn(Creature& owner) {
        auto& jaw = engine::SceneObject::Create("Jaw", &owner.transform()).AddComponent<Stage::Cell::Jaw>();
        jaw.creature = &owner;
        // The jaw points along +x, where the prey of these tests stands. The hunter lunges in this
        // direction while its own front is still +z.
        jaw.direction = engine::Vector3::right;
        return jaw;
    }
};

// The lunge has its own 0.3 a step, so neither the ordinary speed nor an improved one changes it.
// In the last case the doubled speed and the halved multiplier would cancel out in a normal walk,
// but here only the half counts: 0.3 * 0.5 = 0.15.
TEST_F(HuntEffect, EveryCreatureLungesJawFirstAtThreeTenthsAStepScaledOnlyByItsSpeedMultiplier) {
    struct Case { float speed, speedController, step; };
    for (auto [speed, speedController, step] :
         {Case{Creature::moveSpeed, 1, 0.3f}, Case{Creature::moveSpeed * 1.44f, 1, 0.3f}, Case{Creature::moveSpeed * 2, 0.5f, 0.15f}}) {
        TestCreature& hunter = MakeCreature<TestCreature>(1, "Hunter", [&](TestCreature& c) { c.speed = speed; });
        hunter.speedController = speedController;
        TestCreature& prey = Prey(0, {3, 0, 0});
        hunter.Hunt(JawOn(hunter), prey);
        ASSERT_TRUE(hunter.IsHuntig());
        EXPECT_TRUE(prey.mainCollider->isTrigger()) << "the prey passes through bodies while hunted";
        Steps(1);
        EXPECT_NEAR(hunter.Position().x, step, 1e-5f) << speed;
        EXPECT_NEAR(hunter.Position().z, 0, 1e-5f) << "jaw first, not head first";
    }
}

// The meal comes with the end of the sixth step and not on touch: 6 * 0.3 = 1.8, while the prey
// stands 3 away. The hunter then has 130 + 10 = 140, and its front is turned back from the jaw to
// +z.
TEST_F(HuntEffect, AfterSixStepsTheHunterEatsThePreyAndHeadsFirstAgain) {
    TestCreature& hunter = MakeCreature(1, "Hunter");
    hunter.SetHealth(-50);
    TestCreature& prey = Prey(0, {3, 0, 0});
    hunter.Hunt(JawOn(hunter), prey);
    Steps(5);
    EXPECT_FALSE(prey.death);
    Steps(1);
    EXPECT_TRUE(prey.death) << "eaten";
    EXPECT_FLOAT_EQ(hunter.health, 180 - 50 + 10) << "a tenth of a size-0 prey's health";
    EXPECT_FALSE(hunter.IsHuntig());
    EXPECT_EQ(hunter.front, engine::Vector3::forward);
    EXPECT_TRUE(hunter.IsDefaultBehaviour());
}

// The prey vanishes after two steps, in the middle of the lunge. The hunt still runs its six
// steps, and at its end it has to notice that the prey no longer exists; the health staying at 130
// shows that no meal was counted.
TEST_F(HuntEffect, PreyThatIsGoneBeforeTheEndIsNotEaten) {
    TestCreature& hunter = MakeCreature(1, "Hunter");
    hunter.SetHealth(-50);
    TestCreature& prey = Prey(0, {3, 0, 0});
    hunter.Hunt(JawOn(hunter), prey);
    Steps(2);
    engine::DestroyImmediate(prey.sceneObject());
    Steps(4);
    EXPECT_FALSE(hunter.IsHuntig());
    EXPECT_FLOAT_EQ(hunter.health, 130);
}

// Each of the three is of the stun type, so adding it cancels the hunt. The cancelled hunt must
// still undo what it set up, the prey's trigger and the hunter's front, but leave out the meal.
// Both are checked before another step is made.
TEST_F(HuntEffect, AStunTypeEffectCallsTheHuntOffAndThePreyBlocksAgainUneaten) {
    engine::SceneObject& holder = engine::SceneObject::Create("Templates");
    holder.SetActive(false);
    engine::SceneObject& ice = engine::SceneObject::Create("IceShell", &holder.transform());
    struct Case { const char* what; std::function<std::shared_ptr<Effect>(Creature&)> make; };
    for (const Case& c : {Case{"stun", [](Creature& h) -> std::shared_ptr<Effect> { return std::make_shared<Stage::Cell::Stun>(h); }},
                          Case{"freeze", [&](Creature& h) -> std::shared_ptr<Effect> { return std::make_shared<Stage::Cell::Freeze>(h, ice); }},
                          Case{"cleaner", [](Creature& h) -> std::shared_ptr<Effect> { return std::make_shared<Stage::Cell::EffectCleaner>(h); }}}) {
        TestCreature& hunter = MakeCreature(1, "Hunter");
        TestCreature& prey = Prey(0, {3, 0, 0});
        hunter.Hunt(JawOn(hunter), prey);
        Steps(2);
        ASSERT_TRUE(hunter.TryAddEffect(c.make(hunter))) << c.what;
        EXPECT_FALSE(hunter.IsHuntig()) << c.what;
        EXPECT_FALSE(prey.mainCollider->isTrigger()) << c.what << ": the prey blocks bodies again";
        EXPECT_EQ(hunter.front, engine::Vector3::forward) << c.what;
        // Seventy steps outlast the six of the hunt and the sixty of a stun or a freeze, so
        // neither a late meal nor a hunt taken up again would go unseen.
        Steps(70);
        EXPECT_FALSE(prey.death) << c.what << ": the meal is off";
    }
}

// Hunt has to find out that its effect is refused before it changes anything. If the front or the
// prey's collider were set first, no effect would be running to put them back.
TEST_F(HuntEffect, AStunnedCreatureNeitherLungesNorTurnsItsFrontToTheJaw) {
    TestCreature& hunter = MakeCreature(1, "Hunter");
    TestCreature& prey = Prey(0, {3, 0, 0});
    ASSERT_TRUE(hunter.TryAddEffect(std::make_shared<Stage::Cell::Stun>(hunter)));
    hunter.Hunt(JawOn(hunter), prey);
    EXPECT_FALSE(hunter.IsHuntig());
    EXPECT_EQ(hunter.front, engine::Vector3::forward);
    EXPECT_FALSE(prey.mainCollider->isTrigger());
}

}  // namespace
