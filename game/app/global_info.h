#pragma once
// Global constants of the gameplay.

#include "game/creature/stage_info.h"

struct GlobalInfo {
    // Physics steps per second: a quantity per second is divided by fps for its per-step value, a
    // duration in seconds multiplied by fps (and truncated) for a count of steps.
    static constexpr int fps = 30;
    // The stage being played: the cell stage.
    static const Stage::StageInfo& stage();
};
