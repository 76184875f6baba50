/*
 * Brackets its own lifetime with BeginBuild and EndBuild on the world that was current at
 * construction.
 */
#include "engine/core/scene_build.h"

#include "engine/core/world.h"

namespace engine {

SceneBuild::SceneBuild() : world_(World::current()) { world_.BeginBuild(); }

SceneBuild::~SceneBuild() { world_.EndBuild(); }

}  // namespace engine
