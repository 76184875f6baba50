/*
 * Shows a blood cloud from an emitter found among its children, then removes itself.
 */
#include "game/stage/cell/blood_stain.h"

#include "engine/core/scene_object.h"

namespace Stage::Cell {

void BloodStain::Awake() {
    if (!particleSystem) particleSystem = GetComponentInChildren<engine::ParticleEmitter>(true);
}

void BloodStain::SetSize(float size) { transform().SetLocalScale({size, size, size}); }

void BloodStain::Spill() {
    if (particleSystem) {
        particleSystem->Simulate(prewarmSeconds);
        particleSystem->Play();
    }
    // Outside the test, so a stain without an emitter goes too.
    engine::Destroy(sceneObject(), lifeSeconds);
}

}  // namespace Stage::Cell
