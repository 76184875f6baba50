/*
 * Emits particles from the placed objects while stamina is paid, and applies the derived class's
 * effect to the creatures they touch. Useage and, after release, Linger both drive CheckParticles
 * once per physics step. They share its buffers, and Linger gives way once the ability is in use
 * again.
 */
#include "game/stage/cell/abilities/throwin_ability.h"

#include "engine/physics/physics.h"
#include "game/app/layer.h"
#include "game/creature/stage_stock.h"
#include "game/stage/cell/creature.h"
#include "game/stage/cell/enemy.h"

namespace Stage::Cell {

namespace {
constexpr const char* lingerRoutine = "Linger";
}  // namespace

void ThrowinAbility::Initialize(const InitializationData& data) {
    Ability::Initialize(data);
    SetCosts(data, 0, CostPerSecond());
    objectsHolder = AnimatedObjectsHolder(*data.buildedUpgrade);
    particleSystems = objectsHolder.CreateForEachObject<engine::ParticleEmitter>(GetParticleSystemTemplate(*data.stageStock));
}

void ThrowinAbility::AssignToEnemyEvent(Enemy& enemy) {
    enemy.AddEventOnRunAway(StartByEnemyAction());
}

engine::Routine ThrowinAbility::Useage() {
    objectsHolder.PlayAnimationForward("active");
    for (auto& emitter : particleSystems)
        if (emitter) emitter->Play();
    particles.resize(particlesBufferSize);
    touched.clear();
    while (true) {
        if (!PayStep()) co_return;
        CheckParticles();
        co_await wait;
    }
}

void ThrowinAbility::OnEnd() {
    objectsHolder.PlayAnimationBackward("active");
    for (auto& emitter : particleSystems)
        if (emitter) emitter->Stop();
    StartRoutine(lingerRoutine, Linger());
}

// A pass that sees no particles ends the routine. The use flag is tested first, so that during a
// renewed use this loop applies no effects on top of Useage's own pass.
engine::Routine ThrowinAbility::Linger() {
    while (!inUse && CheckParticles() > 0) co_await wait;
}

int ThrowinAbility::CheckParticles() {
    particles.resize(particlesBufferSize);
    int seen = 0;
    for (auto& emitter : particleSystems) {
        if (!emitter) continue;
        const int count = emitter->GetParticles(particles);
        seen += count;
        for (int i = 0; i < count; ++i) {
            const engine::ParticleEmitter::Particle& particle = particles[static_cast<std::size_t>(i)];
            engine::Physics::OverlapSphere(particle.position, particle.size / 2, found, Layer::body);
            for (engine::Collider* collider : found) {
                Creature* target = nullptr;
                if (!Food::TryGet(*collider, target) || target == creature.get()) continue;
                // Only a creature's first insertion succeeds: touched by particles of alpha 0.8
                // and then 0.3, it gets the effect once, at 0.8.
                if (touched.insert(target).second) SetEffect(*target, particle.color.a);
            }
        }
    }
    // Emptied so that the next step can affect the same creatures again.
    touched.clear();
    return seen;
}

}  // namespace Stage::Cell
