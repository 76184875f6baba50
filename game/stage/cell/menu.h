#pragma once
// Menu: the stage's pause menu. It shows the level's progress and leads back to play or out to
// the main menu.

#include "engine/core/ref.h"
#include "game/stage/cell/window.h"

class ProgressBar;

namespace Stage::Cell {

class Menu : public Stage::Cell::Window {
    ENGINE_COMPONENT(Menu)
public:
    void OnOpen() override;
    // Bound to the menu's buttons.
    void Continue();
    void Quit();

    engine::Ref<ProgressBar> levelProgress;
};

}  // namespace Stage::Cell
