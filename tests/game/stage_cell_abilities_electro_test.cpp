// The electric shock: damage per collider inside the field, one stun per creature and step,
// never the owner's team; the sparks while it runs.

#include "engine/physics/sphere_collider.h"
#include "game/stage/cell/abilities/electro.h"
#include "game/stage/cell/effects/stun.h"
#include "tests/game/stage_cell_abilities_fixture.h"

namespace {

using abilitytest::AbilitiesTest;
using Stage::Cell::Effect;

using ElectroShock = AbilitiesTest;

TEST_F(ElectroShock, HitsEveryColliderOfOtherTeamsInTheFieldAndStunsOncePerStep) {
    abilitytest::Player& owner = Build({"Electro"});
    auto& electro = Get<Stage::Cell::Electro>(owner);
    celltest::TestCreature& foe = Target({1.5f, 0, 0}, owner.team + 1, "Foe");
    // A second collider of the foe inside the field: a second point of damage, no second stun.
    foe.sceneObject().AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    celltest::TestCreature& ally = Target({-1.5f, 0, 0}, owner.team, "Ally");
    celltest::TestCreature& far = Target({0, 0, 6}, owner.team + 2, "Far");

    owner.TryBeginAbility(0);
    ASSERT_TRUE(electro.inUse);
    // The first shock comes at once, in the step the ability begins.
    EXPECT_FLOAT_EQ(foe.health, 98);
    EXPECT_TRUE(foe.Stun());
    for (auto& emitter : electro.particleSystems) EXPECT_TRUE(emitter->isPlaying());

    Steps(3);
    EXPECT_FLOAT_EQ(foe.health, 92);
    ASSERT_EQ(foe.effects.size(), 1u);
    EXPECT_EQ(foe.effects[0]->Id(), Effect::Name::Stun);
    EXPECT_EQ(foe.effects[0]->progress, 0) << "restarted in every step it stays in the field";
    for (const Stage::Cell::Creature* spared : {static_cast<Stage::Cell::Creature*>(&owner), static_cast<Stage::Cell::Creature*>(&ally),
                                                static_cast<Stage::Cell::Creature*>(&far)}) {
        EXPECT_FLOAT_EQ(spared->health, 100) << spared->name();
        EXPECT_FALSE(spared->Stun()) << spared->name();
    }

    owner.TryBeginAbility(0);
    ASSERT_FALSE(electro.inUse);
    for (auto& emitter : electro.particleSystems) {
        EXPECT_FALSE(emitter->isPlaying());
        EXPECT_EQ(emitter->particleCount(), 0);
    }
    Steps(2);
    EXPECT_FLOAT_EQ(foe.health, 92);
    EXPECT_EQ(foe.effects[0]->progress, 2) << "out of the shock the stun runs its own time";
    Steps(58);
    EXPECT_FALSE(foe.Stun());
}

}  // namespace
