/*
 * Hands the stock's weed kinds to the inherited spawner, which picks one for each object.
 */
#include "game/stage/cell/environment/sea_weeds_controller.h"

#include "game/stage/cell/stock.h"

namespace Stage::Cell {

void SeaWeedsController::OnBegin() { SetTemplates(Stock().seaWeeds); }

}  // namespace Stage::Cell
