#pragma once
// Delayed calls as routines of their holder: stopping the holder's routines cancels them.

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

struct Utils {
    // Runs the action once, `delay` seconds of game time later.
    static engine::RoutineHandle Invoke(engine::Behaviour& holder, std::function<void()> action, float delay) {
        return holder.StartRoutine(Wait(std::move(action), delay));
    }
    // Waits `delay` seconds of game time, then runs the action.
    static engine::Routine Wait(std::function<void()> action, float delay) {
        co_await engine::WaitSeconds{delay};
        action();
    }
};
