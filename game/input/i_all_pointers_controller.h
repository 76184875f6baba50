#pragma once
// IAllPointersController: a listener of both mouse and touch controllers.

#include "game/input/i_mouse_controller.h"
#include "game/input/i_touch_controller.h"

class IAllPointersController : public IMouseController, public ITouchController {};
