/*
 * Sets the progress bar from the level when the menu opens, and passes its two buttons on to the
 * stage controller.
 */
#include "game/stage/cell/menu.h"

#include "game/stage/cell/controller.h"
#include "game/stage/cell/level.h"
#include "game/ui/progress_bar.h"

namespace Stage::Cell {

void Menu::OnOpen() {
    if (levelProgress && Controller()) levelProgress->SetProgress(Controller()->level->Progress);
}

void Menu::Continue() { Controller()->Resume(); }

void Menu::Quit() { Controller()->Quit(); }

}  // namespace Stage::Cell
