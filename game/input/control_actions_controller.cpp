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

void ControlActionsController::Trigger(const Event& event) {
    for (int position = length() - 1; position >= 0; --position) {
        position = std::min(position, length() - 1);
        if (position < 0) return;
        std::shared_ptr<ControlAction> action = controlActions[position];
        event(*action);
        if (!action->TriggerNextOne()) return;
    }
}
