/*
 * Supplies the stock's puffer as the single template that the inherited spawner copies.
 */
#include "game/stage/cell/environment/puffers_controller.h"

#include "game/stage/cell/stock.h"

namespace Stage::Cell {

void PuffersController::OnBegin() { template_ = Stock().puffer; }

}  // namespace Stage::Cell
