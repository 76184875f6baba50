#pragma once
// Stage::Cell::Level: the progress of the level being played (0 to 1) and the stage level the
// player's creature has reached. A full level is won: the controller starts the level change
// (or ends the stage after the last level), the stage level rises, the next enemy kinds are
// queued and the creature's progress is saved.

#include "game/creature/cell_stage_progress.h"
#include "game/creature/creatures_id_factory.h"
#include "game/creature/stage_stock.h"

namespace Stage::Cell {

class Controller;

class Level {
public:
    // Enemy levels the stage keeps queued.
    static constexpr int queuedCreatureLevels = 4;

    Level(Controller& controller, CreaturesIdFactory& creaturesIdFactory);

    // Progress += value; 1 or more wins the level.
    void AddProgress(float value);
    void Restart() { Progress = 0; }
    void Victory();

    // The stage level reached, from 0.
    int Id() const { return progress->level; }
    void SetId(int value) { progress->level = value; }
    Stage::StageStock& StageStock() const;

    Controller* controller;
    Stage::Cell::StageProgress* progress;
    CreaturesIdFactory* creaturesIdFactory;
    float Progress = 0;
};

}  // namespace Stage::Cell
