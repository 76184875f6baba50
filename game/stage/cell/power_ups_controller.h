#pragma once
// PowerUpsController: the health and stamina power-ups of the stage.
//
// This is the power-ups' place; they are not built yet.

#include "engine/core/behaviour.h"

namespace Stage::Cell {

class PowerUpsController : public engine::Behaviour {
    ENGINE_COMPONENT(PowerUpsController)
};

}  // namespace Stage::Cell
