#include "game/input/control_actions_controller.h"

#include <algorithm>

#include "game/input/control_action.h"

void ControlActionsController::Begin(std::shared_ptr<ControlAction> action) {
    action->actionsController = this;
    controlActions.push_back(std::move(action));
}

void ControlActionsController::End(ControlAction& action) {
    auto it = std::find_if(controlActions.begin(), controlActions.end(),
                           [&](const std::shared_ptr<ControlAction>& a) { return a.get() == &action; });
    if (it == controlActions.end()) return;
    std::shared_ptr<ControlAction> ended = std::move(*it);  // alive through its OnEnd
    controlActions.erase(it);
    ended->OnEnd();
}

void ControlActionsController::EndLastOne() {
    if (ControlAction* top = FirstAction()) End(*top);
}

bool ControlActionsController::Has(const ControlAction& action) const {
    return std::any_of(controlActions.begin(), controlActions.end(),
                       [&](const std::shared_ptr<ControlAction>& a) { return a.get() == &action; });
}

void ControlActionsController::Trigger(const Event& event) {
    // The pass walks the stack as it stood when the event came, from the top down, so that no
    // mode sees the event twice however the stack changes under it.
    const std::vector<std::shared_ptr<ControlAction>> pass(controlActions.rbegin(), controlActions.rend());
    for (const std::shared_ptr<ControlAction>& action : pass) {
        if (!Has(*action)) continue;  // ended by a mode above it during this pass
        event(*action);
        if (!action->TriggerNextOne()) return;
    }
}
