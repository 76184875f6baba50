#pragma once
// SeaWeedsController: the weed of episode 5, up to six patches, one of the weed kinds picked at
// random for each, placed quickly one after the other.

#include "game/stage/cell/environment/interactive_objects_controller.h"
#include "game/stage/cell/environment/sea_weed.h"

namespace Stage::Cell {

class SeaWeedsController : public InteractiveObjectsController<SeaWeed> {
    ENGINE_COMPONENT(SeaWeedsController)
public:
    SeaWeedsController() {
        maxObjectsAmount = 6;
        timeBetweenObjectsCreation = 0.1f;
        additionaltimeBetweenObjectsCreation = 0;
    }

    void OnBegin() override;
};

}  // namespace Stage::Cell
