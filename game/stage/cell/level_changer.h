#pragma once
// LevelChanger: the sequence between two levels. The player and the enemies that take part
// shrink together around the player over two seconds while the stage stands still (it is
// suspended), then the stage resumes with the new level.
//
// This is the population's place: with no enemies built yet, only the player takes part, and
// the enemies' size changes at the end of the sequence are left to the population.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace Stage::Cell {

class Controller;
class Creature;

class LevelChanger {
public:
    // Physics steps of the shrinking.
    static constexpr int decreasingTime = 60;
    // The container's scale when the shrinking begins.
    static constexpr float startScale = 1.5f;

    // Starts the sequence as a routine owned by the stage controller.
    static void Start(Controller& controller);

private:
    static engine::Routine Run(engine::Ref<Controller> controller, std::vector<engine::Ref<Creature>> creatures,
                               engine::Ref<engine::SceneObject> creaturesContainer);
};

}  // namespace Stage::Cell
