#pragma once
// MainMenu::WindowObject: a window with no behaviour of its own, for windows that only open and
// close. No scene builds one at present: the menu's loading window is the online part's
// Common::Server::Web::LoadingWindow.

#include "game/ui/window.h"

namespace MainMenu {

class WindowObject : public Window {
    ENGINE_COMPONENT(WindowObject)
};

}  // namespace MainMenu
