/*
 * Binds each ability class to a string name in the engine's component registry, so that code
 * holding only the name can add the component.
 */
#include "game/stage/cell/abilities/abilities.h"

#include "engine/core/component_registry.h"
#include "game/stage/cell/abilities/electro.h"
#include "game/stage/cell/abilities/ink.h"
#include "game/stage/cell/abilities/poison.h"
#include "game/stage/cell/abilities/pump.h"
#include "game/stage/cell/abilities/speedup.h"
#include "game/stage/cell/abilities/spinner.h"

namespace Stage::Cell {

void RegisterAbilities() {
    using engine::ComponentRegistry;
    // The string is the lookup key: after "Stage.Cell." it must match the upgrade id exactly.
    ComponentRegistry::Register<Electro>("Stage.Cell.Electro");
    ComponentRegistry::Register<Pump>("Stage.Cell.Pump");
    ComponentRegistry::Register<Spinner>("Stage.Cell.Spinner");
    ComponentRegistry::Register<Speedup>("Stage.Cell.Speedup");
    ComponentRegistry::Register<Ink>("Stage.Cell.Ink");
    ComponentRegistry::Register<Poison>("Stage.Cell.Poison");
}

}  // namespace Stage::Cell
