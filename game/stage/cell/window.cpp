/*
 * Takes the controller from the window stack; the pointer form of any_cast gives null for another
 * controller type instead of throwing.
 */
#include "game/stage/cell/window.h"

#include <any>

#include "game/ui/windows_controller.h"

namespace Stage::Cell {

Stage::Cell::Controller* Window::Controller() const {
    const WindowsController* wc = GetWindowsController();
    if (!wc) return nullptr;
    auto* controller = std::any_cast<Stage::Cell::Controller*>(&wc->controller);
    return controller ? *controller : nullptr;
}

}  // namespace Stage::Cell
