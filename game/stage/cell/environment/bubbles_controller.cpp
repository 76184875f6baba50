/*
 * Takes the bubble template from the stock and starts each new bubble along a scattered direction
 * toward the player.
 */
#include "game/stage/cell/environment/bubbles_controller.h"

#include "game/stage/cell/stock.h"

namespace Stage::Cell {

void BubblesController::OnBegin() { template_ = Stock().bubble; }

void BubblesController::OnCreateObject(Bubble& obj, engine::Vector3 position) {
    obj.Begin(*this, GetMovementDirection(position));
}

}  // namespace Stage::Cell
