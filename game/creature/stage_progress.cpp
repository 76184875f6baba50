/*
 * Gives the levels won as a fraction of the running stage's levels.
 */
#include "game/creature/stage_progress.h"

#include "game/app/global_info.h"

namespace Stage {

float StageProgress::Progress() const {
    // Cast first: 15 / 30 must give 0.5, not integer 0.
    return static_cast<float>(level) / static_cast<float>(GlobalInfo::stage().levelsAmount());
}

}  // namespace Stage
