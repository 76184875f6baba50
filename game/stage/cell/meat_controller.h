#pragma once
// MeatController: makes a dead enemy's remains and clears them when the stage restarts.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"

namespace Stage::Cell {

class MeatController : public engine::Behaviour {
    ENGINE_COMPONENT(MeatController)
public:
    // `amount` pieces scattered around `position`, each at amount x 0.4 along a random
    // horizontal direction and thrown off in another.
    void CreateMeat(engine::Vector3 position, int amount);
    // Destroys every scene object tagged "Meat".
    void Restart();

    // The meat template (a drifting body with a solid volume, tagged "Meat").
    engine::Ref<engine::SceneObject> meatTemplate;
};

}  // namespace Stage::Cell
