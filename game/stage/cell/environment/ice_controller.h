#pragma once
// IceController: the ice shards of episode 3.

#include "game/stage/cell/environment/ice.h"
#include "game/stage/cell/environment/interactive_objects_controller.h"

namespace Stage::Cell {

class IceController : public InteractiveObjectsController<Ice> {
    ENGINE_COMPONENT(IceController)
public:
    using InteractiveObjectsController<Ice>::OnCreateObject;

    void OnBegin() override;
    // The shard drifts toward the player.
    void OnCreateObject(Ice& obj, engine::Vector3 position) override { obj.Begin(GetMovementDirection(position)); }
};

}  // namespace Stage::Cell
