/*
 * Adds up progress and, once the total reaches 1, completes the level: the controller is told
 * first, then the stored level rises, new enemy kinds are queued and the progress is saved.
 */
#include "game/stage/cell/level.h"

#include <cassert>

#include "game/app/global_data.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creatures_controller.h"

namespace Stage::Cell {

Level::Level(Controller& controller_, CreaturesIdFactory& creaturesIdFactory_)
    : controller(&controller_), progress(GlobalData::GetStageProgress<Stage::Cell::StageProgress>()),
      creaturesIdFactory(&creaturesIdFactory_) {
    assert(progress && "the creature has no cell-stage progress");
}

void Level::AddProgress(float value) {
    Progress += value;
    if (Progress >= 1) Victory();
}

// The stock is reached through the population's build data, so the population must have received
// that data before a victory.
Stage::StageStock& Level::StageStock() const { return *controller->creaturesController->buildCreatureData->stageStock; }

void Level::Victory() {
    // The controller decides on the old level number: the stage ends after the last level.
    controller->Victory();
    progress->level += 1;
    progress->creaturesInfo.AddNew(StageStock(), *creaturesIdFactory, queuedCreatureLevels);
    // Saving comes last, so that the new level and the newly queued kinds are stored together.
    GlobalData::Progress().Save();
}

}  // namespace Stage::Cell
