#pragma once
// Electro: an electric shock around each placed object. Every physics step in use, each
// creature of another team with a collider within 2 units of a spark takes 1 damage per such
// collider and is stunned (at most once a step, so a creature that stays in the field stays
// stunned). The owner and its team are never hit. An enemy fires it every 6 to 11 seconds.

#include <unordered_set>
#include <vector>

#include "engine/core/ref.h"
#include "engine/particles/particle_emitter.h"
#include "game/stage/cell/abilities/ability.h"

namespace Stage::Cell {

class Electro : public Ability {
    ENGINE_COMPONENT(Electro)
public:
    static constexpr float damage = 1;
    static constexpr float radius = 2;
    // The sparks are fast-forwarded this far when the shock starts, so they show at full strength.
    static constexpr float warmUpSeconds = 1.1f;
    // An enemy fires the shock after a whole number of seconds in this range.
    static constexpr int enemyMinDelay = 6, enemyMaxDelay = 11;

    // Costs, and one spark emitter on every placed object.
    void Initialize(const InitializationData& data) override;
    // The enemy fires it on a timer of its own for as long as it lives.
    void AssignToEnemyEvent(Enemy& enemy) override;
    // The shock loop; the first pass also starts the hum and the sparks.
    engine::Routine Useage() override;
    // The hum stops; the sparks stop and vanish.
    void OnEnd() override;

    std::vector<engine::Ref<engine::ParticleEmitter>> particleSystems;
    std::vector<engine::Ref<engine::Transform>> transforms;

private:
    // Shocks every creature around the sparks once.
    void Shock();
    engine::Routine EnemyTimer();
    // The electric hum: a looped sound of the creature.
    void PlayHum();
    void StopHum();

    // Creatures stunned in this step; emptied after each step.
    std::unordered_set<Creature*> hit;
    std::vector<engine::Collider*> found;
};

}  // namespace Stage::Cell
