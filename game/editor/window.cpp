#include "game/editor/window.h"

#include <any>

#include "game/editor/controller.h"
#include "game/ui/windows_controller.h"

namespace CreatureEditor {

Controller* Window::GetController() const {
    // The stack the window was made or opened on (not the overridable answer, which a window
    // may derive from its controller).
    WindowsController* wc = windowsController;
    if (!wc) return nullptr;
    if (const auto* controller = std::any_cast<Controller*>(&wc->controller)) return *controller;
    return nullptr;
}

}  // namespace CreatureEditor
