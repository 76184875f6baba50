#pragma once
// BubblesController: the bubbles, present in every episode.

#include "game/stage/cell/environment/bubble.h"
#include "game/stage/cell/environment/interactive_objects_controller.h"

namespace Stage::Cell {

class BubblesController : public InteractiveObjectsController<Bubble> {
    ENGINE_COMPONENT(BubblesController)
public:
    using InteractiveObjectsController<Bubble>::OnCreateObject;

    void OnBegin() override;
    // The bubble drifts toward the player.
    void OnCreateObject(Bubble& obj, engine::Vector3 position) override;
};

}  // namespace Stage::Cell
