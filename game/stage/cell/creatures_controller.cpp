#include "game/stage/cell/creatures_controller.h"

namespace Stage::Cell {

void CreaturesController::Begin(const BuildCreatureData& data) { buildCreatureData = data; }

}  // namespace Stage::Cell
