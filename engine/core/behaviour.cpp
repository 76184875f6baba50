#include "engine/core/behaviour.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

Behaviour::~Behaviour() {
    if (routines_ && World::exists()) World::current().routines().StopAll(*this);
}

RoutineHandle Behaviour::StartRoutine(std::string name, Routine routine) {
    return sceneObject().world().routines().Start(*this, std::move(name), std::move(routine));
}

void Behaviour::StopRoutine(std::string_view name) {
    auto& scheduler = sceneObject().world().routines();
    for (detail::RoutineState* s = routines_; s;) {
        detail::RoutineState* next = s->nextOfOwner;
        if (s->name == name) scheduler.Stop(s);
        s = next;
    }
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (handle.running() && handle.state_->owner == this) sceneObject().world().routines().Stop(handle.state_);
}

void Behaviour::StopAllRoutines() { sceneObject().world().routines().StopAll(*this); }

bool Behaviour::IsRoutineRunning(std::string_view name) const {
    for (detail::RoutineState* s = routines_; s; s = s->nextOfOwner)
        if (s->name == name && !s->stopped) return true;
    return false;
}

int Behaviour::runningRoutineCount() const {
    int n = 0;
    for (detail::RoutineState* s = routines_; s; s = s->nextOfOwner)
        if (!s->stopped) ++n;
    return n;
}

}  // namespace engine
