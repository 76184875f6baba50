#pragma once
// Stage::Cell::Window: the base of the cell stage's windows. They reach the stage through the
// controller their window stack was made for.

#include "game/ui/window.h"

namespace Stage::Cell {

class Controller;

class Window : public ::Window {
public:
    // The stack's controller if it is the cell stage's, else none.
    Stage::Cell::Controller* Controller() const;
};

}  // namespace Stage::Cell
