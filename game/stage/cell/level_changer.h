#pragma once
// LevelChanger: the sequence between two levels. The player and the enemies that take part (all
// but bacteria) shrink together around the player over two seconds while the stage stands still
// (it is suspended). Then every enemy drops one size class — the smallest are released: the
// population no longer runs them — the player's body takes its new scale, and the stage resumes
// with the new level.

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
    // Every enemy, last first, one size class down; the smallest released, bacteria unchanged.
    static void DecreaseSizes(Controller& controller);
};

}  // namespace Stage::Cell
