// The electric shock: damage per collider inside the field, one stun per creature and step,
// never the owner's team; the sparks while it runs.

#include "engine/physics/sphere_collider.h"
#include "game/stage/cell/abilities/electro.h"
#include "game/stage/cell/clip_id.h"
#include "game/stage/cell/effects/stun.h"
#include "tests/game/audio_fixture.h"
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
    // The ally stands as near as the foe and differs in its team, while the far creature is of
    // another team but out of reach. Each of them tests one condition alone.
    celltest::TestCreature& ally = Target({-1.5f, 0, 0}, owner.team, "Ally");
    celltest::TestCreature& far = Target({0, 0, 6}, owner.team + 2, "Far");

    owner.TryBeginAbility(0);
    ASSERT_TRUE(electro.inUse);
    // The first shock comes at once, in the step the ability begins.
    EXPECT_FLOAT_EQ(foe.health, 98);
    EXPECT_TRUE(foe.Stun());
    for (auto& emitter : electro.particleSystems) EXPECT_TRUE(emitter->isPlaying());

    // The starting step took the foe from 100 to 98, a point for each of its two colliders. Three
    // more steps take 3 * 2 = 6 and leave 92.
    Steps(3);
    EXPECT_FLOAT_EQ(foe.health, 92);
    // Four steps of shock must leave a single stun in the list: a new hit restarts the running
    // effect and does not stack another one.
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
    // Ending the ability has to remove the sparks already in the air, not just stop new ones from
    // being emitted.
    for (auto& emitter : electro.particleSystems) {
        EXPECT_FALSE(emitter->isPlaying());
        EXPECT_EQ(emitter->particleCount(), 0);
    }
    Steps(2);
    EXPECT_FLOAT_EQ(foe.health, 92);
    EXPECT_EQ(foe.effects[0]->progress, 2) << "out of the shock the stun runs its own time";
    // Together with the two steps before, this makes 60 steps, or two seconds at 30 steps a
    // second, by which time the stun must be over.
    Steps(58);
    EXPECT_FALSE(foe.Stun());
}

TEST_F(ElectroShock, TheShockHumsOnItsCreatureWhileItRunsAndNotAfterItsDeath) {
    engine::SceneObject& app = engine::SceneObject::Create("App");
    AudioController& audio = Scenes::AudioSetup::Build(app);
    audio.SetSoundtrack(gametest::MakeSoundtrack(SceneName::CellStage, 0, 1, {0.5f, 0.5f, 0.5f, 1.0f}));
    abilitytest::Player& owner = Build({"Electro"});
    Steps(1);
    ASSERT_TRUE(owner.audioObjectsHolder);
    // Held by reference, so the size checks below see the creature's sounds as they change.
    const auto& sounds = owner.audioObjectsHolder->audioObjects;

    owner.TryBeginAbility(0);
    ASSERT_EQ(sounds.size(), 1u);
    // Taken by value, because the entry leaves the container when the ability ends and the source
    // is still examined after that.
    const AudioController::AudioObject hum = sounds.at(Stage::Cell::ClipId::electro);
    EXPECT_TRUE(hum.source->isPlaying());
    EXPECT_TRUE(hum.source->loop);
    EXPECT_EQ(hum.transform->parent(), &owner.transform());
    owner.TryBeginAbility(0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(hum.source->isPlaying());

    // Started a third time so that death, not the button, is what ends the hum.
    owner.TryBeginAbility(0);
    ASSERT_EQ(sounds.size(), 1u);
    owner.Die();
    EXPECT_TRUE(sounds.empty()) << "death stops every sound of the creature";
}

}  // namespace
