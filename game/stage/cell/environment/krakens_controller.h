#pragma once
// KrakensController: the krakens of episode 9, at most two at once.

#include "game/stage/cell/environment/interactive_objects_controller.h"
#include "game/stage/cell/environment/kraken.h"

namespace Stage::Cell {

class KrakensController : public InteractiveObjectsController<Kraken::Holder> {
    ENGINE_COMPONENT(KrakensController)
public:
    using InteractiveObjectsController<Kraken::Holder>::OnCreateObject;

    KrakensController() { maxObjectsAmount = 2; }

    void OnBegin() override;
    // The kraken lies where it was placed and waits for the player.
    void OnCreateObject(Kraken::Holder& obj, engine::Vector3 position) override { obj.Begin(*controller, position); }
};

}  // namespace Stage::Cell
