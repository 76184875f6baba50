/*
 * Puts the window under the world canvas before its list begins; without a controller it does
 * neither.
 */
#include "game/menu/local_creatures_browser.h"

#include "game/menu/controller.h"

namespace MainMenu {

void LocalCreaturesBrowser::OnCreate() {
    Controller* controller = Controller::Of(*this);
    if (!controller) return;
    controller->MoveToWorldCanvas(*this);
    if (creaturesHolder) creaturesHolder->Begin(*controller);
}

}  // namespace MainMenu
