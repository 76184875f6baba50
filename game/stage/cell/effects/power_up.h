#pragma once
// PowerUp: 5 s of regeneration from a collected power-up object, which circles its creature
// meanwhile and is destroyed when the effect ends.

#include "engine/core/scene_object.h"
#include "game/stage/cell/effects/active_effect.h"
#include "game/stage/cell/effects/orbit_movement.h"

namespace Stage::Cell {

class PowerUp : public ActiveEffect {
public:
    static constexpr float durationSeconds = 5;

    // `powerUpObject` becomes the creature's moon.
    PowerUp(Creature& creature, engine::SceneObject& powerUpObject);

    float Duration() const override { return durationSeconds; }
    void OnBegin() override {}
    // The object goes round the creature one step further.
    void OnUpdate() override { orbitMovement.Update(); }
    // The object is destroyed.
    void OnEnd() override { orbitMovement.Wipe(); }

    OrbitMovement orbitMovement;
};

}  // namespace Stage::Cell
