#pragma once
// EmptyControlAction: a mode that does nothing and belongs to no stack.

#include "game/input/control_action.h"

class EmptyControlAction : public ControlAction {};
