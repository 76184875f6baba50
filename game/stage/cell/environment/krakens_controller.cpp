/*
 * Supplies the stock's kraken as the single template that the inherited spawner copies.
 */
#include "game/stage/cell/environment/krakens_controller.h"

#include "game/stage/cell/stock.h"

namespace Stage::Cell {

void KrakensController::OnBegin() { template_ = Stock().kraken; }

}  // namespace Stage::Cell
