/*
 * Lets a mode remove itself from its stack, which then calls OnEnd.
 */
#include "game/input/control_action.h"

#include <cassert>

#include "game/input/control_actions_controller.h"

void ControlAction::End() {
    assert(actionsController && "a mode outside a stack cannot end");
    if (actionsController) actionsController->End(*this);
}
