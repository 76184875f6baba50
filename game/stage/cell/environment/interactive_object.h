#pragma once
// InteractiveObject: the common base of the environment objects of the cell stage (bubbles, ice,
// puffers, seaweed, power-ups, the kraken).

#include "engine/core/behaviour.h"

namespace Stage::Cell {

class InteractiveObject : public engine::Behaviour {};

}  // namespace Stage::Cell
