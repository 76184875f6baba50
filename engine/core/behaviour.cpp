/*
 * Starts a routine only while its owner is active and not being destroyed; otherwise it logs a
 * warning and returns an empty handle.
 */
#include "engine/core/behaviour.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

RoutineHandle Behaviour::StartRoutine(std::string name, Routine routine) {
    if (isDestroying() || !sceneObject().activeInHierarchy()) {
        Log::Warning("routine '" + name + "' not started: '" + sceneObject().name + "' is inactive");
        return {};
    }
    return routines_.Start(std::move(name), std::move(routine));
}

}  // namespace engine
