#pragma once
// The ability classes by full type name ("Stage.Cell." + the upgrade id), for the assembly,
// which adds the class an ability upgrade names. Registering again changes nothing.

namespace Stage::Cell {

void RegisterAbilities();

}  // namespace Stage::Cell
