// Ink and poison clouds: what a particle does by its alpha, whom it touches (never the owner),
// once per creature and step however many particles touch it, and the cloud that lingers once
// the ability is released.

#include "game/stage/cell/abilities/ink.h"
#include "game/stage/cell/abilities/poison.h"
#include "tests/game/stage_cell_abilities_fixture.h"

namespace {

using abilitytest::AbilitiesTest;
using Stage::Cell::Effect;

class Clouds : public AbilitiesTest {
protected:
    // Still particles of `alpha`, two a step from each emitter, living `seconds`.
    void Tune(engine::Ref<engine::SceneObject>& effect, float alpha, float seconds = 100) {
        engine::ParticleEmitter& emitter = Template(effect);
        emitter.startColor = engine::Color(0, 0, 0, alpha);
        emitter.rateOverTime = 60;
        emitter.startLifetime = seconds;
    }
};

TEST_F(Clouds, InkBlindsEveryoneButItsOwnerOnlyAboveFourTenthsAlpha) {
    struct Case { float alpha; bool blinds; };
    for (auto [alpha, blinds] : {Case{0.4f, false}, Case{0.41f, true}}) {
        Tune(stock->inkEffect, alpha);
        abilitytest::Player& owner = Build({"Ink"});
        celltest::TestCreature& foe = Target({1.3f, 0, 0}, owner.team + 1, "Foe");
        celltest::TestCreature& ally = Target({-1.3f, 0, 0}, owner.team, "Ally");
        celltest::TestCreature& far = Target({0, 0, 7}, owner.team + 1, "Far");
        owner.TryBeginAbility(0);
        Steps(3);
        ASSERT_GT(Get<Stage::Cell::Ink>(owner).particleSystems[0]->particleCount(), 0);
        EXPECT_EQ(foe.HasEffect(Effect::Name::Blind), blinds) << alpha;
        EXPECT_EQ(ally.HasEffect(Effect::Name::Blind), blinds) << alpha << ": allies are blinded too";
        EXPECT_FALSE(far.HasEffect(Effect::Name::Blind)) << alpha;
        EXPECT_FALSE(owner.HasEffect(Effect::Name::Blind)) << alpha;
        for (auto* object : {&owner.sceneObject(), &foe.sceneObject(), &ally.sceneObject(), &far.sceneObject()})
            engine::DestroyImmediate(*object);
    }
}

TEST_F(Clouds, PoisonTouchesACreatureOncePerStepThroughAnyNumberOfParticlesAndSparesTheTeam) {
    Tune(stock->poisonEffect, 0.5f);
    // A copy and its twin: two emitters whose clouds overlap on the foe.
    abilitytest::Player& owner = Build({"Poison"}, 0, 0.3f);
    auto& poison = Get<Stage::Cell::Poison>(owner);
    ASSERT_EQ(poison.particleSystems.size(), 2u);
    celltest::TestCreature& foe = Target({1.3f, 0, 0}, owner.team + 1, "Foe");
    celltest::TestCreature& ally = Target({-1.3f, 0, 0}, owner.team, "Ally");
    owner.TryBeginAbility(0);
    Steps(2);
    const float before = foe.health;
    Steps(4);
    ASSERT_GE(poison.particleSystems[0]->particleCount() + poison.particleSystems[1]->particleCount(), 10);
    EXPECT_FLOAT_EQ(before - foe.health, 4 * 2 * 0.5f) << "2 x alpha a step";
    EXPECT_FLOAT_EQ(ally.health, 100);
    EXPECT_FLOAT_EQ(owner.health, 100);
}

TEST_F(Clouds, AReleasedCloudActsUntilItsLastParticleIsGone) {
    Tune(stock->inkEffect, 1, 0.5f);
    abilitytest::Player& owner = Build({"Ink"});
    auto& ink = Get<Stage::Cell::Ink>(owner);
    celltest::TestCreature& foe = Target({1.3f, 0, 0}, owner.team + 1, "Foe");
    owner.TryBeginAbility(0);
    Steps(3);
    owner.TryBeginAbility(0);
    ASSERT_FALSE(ink.inUse);
    EXPECT_FALSE(ink.particleSystems[0]->isEmitting());
    // The blind lasts 6 steps: after 10 it holds only because the cloud keeps restarting it.
    Steps(10);
    EXPECT_TRUE(foe.HasEffect(Effect::Name::Blind));
    EXPECT_TRUE(ink.IsRoutineRunning("Linger"));
    Steps(30);
    EXPECT_EQ(ink.particleSystems[0]->particleCount(), 0);
    EXPECT_FALSE(foe.HasEffect(Effect::Name::Blind));
    EXPECT_FALSE(ink.IsRoutineRunning("Linger"));
}

}  // namespace
