/*
 * Quits the stage through the controller when the window closes, if there is one.
 */
#include "game/stage/cell/stage_end_window.h"

#include "game/stage/cell/controller.h"

namespace Stage::Cell {

void StageEndWindow::OnClose() {
    if (Stage::Cell::Controller* controller = Controller()) controller->Quit();
}

}  // namespace Stage::Cell
