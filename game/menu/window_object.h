#pragma once
// MainMenu::WindowObject: a window with no behaviour of its own, for windows that only open and
// close (the loading window, the panels of the parts still to come).

#include "game/ui/window.h"

namespace MainMenu {

class WindowObject : public Window {
    ENGINE_COMPONENT(WindowObject)
};

}  // namespace MainMenu
