/*
 * Takes the template for the ice shards from the stock.
 */
#include "game/stage/cell/environment/ice_controller.h"

#include "game/stage/cell/stock.h"

namespace Stage::Cell {

void IceController::OnBegin() { template_ = Stock().ice; }

}  // namespace Stage::Cell
