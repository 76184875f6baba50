#pragma once
// The cell stage's environment templates: copies of the content library's bubble, ice, puffer,
// seaweeds, kraken, sea current and power-ups with the game's behaviours on them, wired to
// their parts, kept under one inactive holder. Fills the stage stock and the power-ups'
// controller with them.

#include "content/templates/stock.h"
#include "engine/core/scene_object.h"

namespace Stage::Cell {
class PowerUpsController;
class Stock;
}  // namespace Stage::Cell

namespace Scenes::CellStage {

// Needs a running engine; the holder is a new root object of the scene.
engine::SceneObject& FillEnvironmentStock(Stage::Cell::Stock& stock, Stage::Cell::PowerUpsController& powerUps,
                                          const content::Stock& content);

}  // namespace Scenes::CellStage
