#pragma once
// ThrowinAbility: the family of abilities that throw a cloud of particles from every placed
// object (ink, poison). Each physics step every creature other than the owner that touches a
// particle of the cloud is affected once, with the particle's current alpha as the strength.
// Released, the emitters stop emitting, and the cloud already out keeps acting until its last
// particle is gone or the ability is used again.

#include <unordered_set>
#include <vector>

#include "engine/core/ref.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/collider.h"
#include "game/stage/cell/abilities/ability.h"

namespace Stage::Cell {

class ThrowinAbility : public Ability {
public:
    // Particles read from each emitter per step.
    static constexpr int particlesBufferSize = 100;

    // Costs (start 0, surplus 5), the objects and one emitter on each.
    void Initialize(const InitializationData& data) override;
    void AssignToEnemyEvent(Enemy& enemy) override;
    // The emit loop; the first pass opens the objects and starts the emitters.
    engine::Routine Useage() override;
    // The objects close, the emitters stop emitting, and the cloud lingers.
    void OnEnd() override;

    // --- what a member throws ---
    virtual engine::SceneObject& GetParticleSystemTemplate(Stage::Cell::StageStock& stageStock) const = 0;
    // What a particle of strength 0 to 1 does to a creature it touches.
    virtual void SetEffect(Creature& target, float strength) = 0;
    virtual float CostPerSecond() const = 0;

    AnimatedObjectsHolder objectsHolder;
    std::vector<engine::Ref<engine::ParticleEmitter>> particleSystems;
    engine::NextFixedStep wait;

private:
    // Every creature touching a live particle of any emitter is affected once; the count of
    // particles seen.
    int CheckParticles();
    // While the ability rests and particles are left, they keep acting.
    engine::Routine Linger();

    std::vector<engine::ParticleEmitter::Particle> particles;
    std::vector<engine::Collider*> found;
    // Creatures touched in this pass; emptied after each.
    std::unordered_set<Creature*> touched;
};

}  // namespace Stage::Cell
