#pragma once
// BloodStain: the cloud spilled where a creature is bitten or dies. It lives 5 seconds.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/particles/particle_emitter.h"

namespace Stage::Cell {

class BloodStain : public engine::Behaviour {
    ENGINE_COMPONENT(BloodStain)
public:
    static constexpr float prewarmSeconds = 2;
    static constexpr float lifeSeconds = 5;

    // The stain's scale = size on all axes.
    void SetSize(float size);
    // Advances the emitter by 2 seconds at once, plays it, and destroys the stain 5 s later.
    void Spill();

    engine::Ref<engine::ParticleEmitter> particleSystem;

protected:
    void Awake() override;
};

}  // namespace Stage::Cell
