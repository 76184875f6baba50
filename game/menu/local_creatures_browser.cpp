#include "game/menu/local_creatures_browser.h"

#include <any>

#include "game/menu/controller.h"
#include "game/ui/windows_controller.h"

namespace MainMenu {

void LocalCreaturesBrowser::OnCreate() {
    WindowsController* windows = GetWindowsController();
    Controller* const* controller = windows ? std::any_cast<Controller*>(&windows->controller) : nullptr;
    if (!controller || !*controller) return;
    (*controller)->MoveToWorldCanvas(*this);
    if (creaturesHolder) creaturesHolder->Begin(**controller);
}

}  // namespace MainMenu
