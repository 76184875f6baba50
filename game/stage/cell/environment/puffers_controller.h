#pragma once
// PuffersController: the puffers of episode 1.

#include "game/stage/cell/environment/interactive_objects_controller.h"
#include "game/stage/cell/environment/puffer.h"

namespace Stage::Cell {

class PuffersController : public InteractiveObjectsController<Puffer> {
    ENGINE_COMPONENT(PuffersController)
public:
    using InteractiveObjectsController<Puffer>::OnCreateObject;

    void OnBegin() override;
    // The puffer drifts toward the player.
    void OnCreateObject(Puffer& obj, engine::Vector3 position) override { obj.Begin(GetMovementDirection(position)); }
};

}  // namespace Stage::Cell
