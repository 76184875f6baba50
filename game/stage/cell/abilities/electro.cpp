/*
 * Drives the shock around the sparks. Initialize puts an emitter on each placed object and keeps
 * the emitters' transforms as shock centres; Useage then pays and calls Shock every physics step
 * until a payment fails, and OnEnd silences the hum and clears the sparks. For an enemy, a
 * separate timer loop keeps asking for the next shock.
 */
#include "game/stage/cell/abilities/electro.h"

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/app/layer.h"
#include "game/creature/builded_upgrade.h"
#include "game/creature/stage_stock.h"
#include "game/stage/cell/clip_id.h"
#include "game/stage/cell/creature.h"
#include "game/stage/cell/effects/stun.h"
#include "game/stage/cell/enemy.h"

namespace Stage::Cell {

void Electro::Initialize(const InitializationData& data) {
    Ability::Initialize(data);
    SetCosts(data, 15, 50, 20);
    particleSystems = ObjectsHolder(*data.buildedUpgrade).CreateForEachObject<engine::ParticleEmitter>(*data.stageStock->electricEffect);
    transforms.clear();
    for (auto& emitter : particleSystems) transforms.emplace_back(&emitter->transform());
}

// Runs on the enemy rather than on the ability, since Ability::End stops all the ability's own
// routines and would end the timer with the first shock.
void Electro::AssignToEnemyEvent(Enemy& enemy) { enemy.StartRoutine("Electro", EnemyTimer()); }

engine::Routine Electro::EnemyTimer() {
    while (true) {
        co_await engine::WaitSeconds{static_cast<float>(engine::Random::Range(enemyMinDelay, enemyMaxDelay + 1))};
        StartByEnemy();
        // If the shock did not begin, inUse is false and the next delay follows.
        co_await engine::WaitWhile{[this] { return inUse; }};
    }
}

engine::Routine Electro::Useage() {
    PlayHum();
    for (auto& emitter : particleSystems) {
        if (!emitter) continue;
        emitter->Simulate(warmUpSeconds);
        emitter->Play();
    }
    while (true) {
        if (!PayStep()) co_return;
        Shock();
        co_await engine::NextFixedStep{};
    }
}

void Electro::Shock() {
    for (auto& node : transforms) {
        if (!node) continue;
        engine::Physics::OverlapSphere(node->position(), radius, found, Layer::body);
        for (engine::Collider* collider : found) {
            Creature* target = nullptr;
            if (!Food::TryGet(*collider, target)) continue;
            // Same team (the owner included): no damage and no stun.
            if (!target->TrySetHealth(*creature, -damage)) continue;
            // Damage counts per collider and spark, the stun once: two colliders within reach of
            // two sparks take 4 damage but bring one stun.
            if (hit.insert(target).second) target->TryAddEffect(std::make_shared<Stun>(*target));
        }
    }
    hit.clear();
}

void Electro::OnEnd() {
    StopHum();
    for (auto& emitter : particleSystems)
        if (emitter) emitter->Stop(engine::ParticleEmitter::StopMode::Clear);
}

void Electro::PlayHum() {
    if (creature->audioObjectsHolder) creature->audioObjectsHolder->Play(ClipId::electro);
}

void Electro::StopHum() {
    if (creature->audioObjectsHolder) creature->audioObjectsHolder->Stop(ClipId::electro);
}

}  // namespace Stage::Cell
