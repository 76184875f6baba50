/*
 * Works out a stage's DNA points for the player's current level or for the running stage's last
 * level.
 */
#include "game/creature/stage_info.h"

#include "game/app/global_data.h"
#include "game/app/global_info.h"

namespace Stage {

int StageInfo::DnaPoints::GetAmount() const { return GetAmount(GlobalData::Level()); }

// Levels count from 0, so 30 levels end at 29: 25 + 4 x 29 = 141.
int StageInfo::DnaPoints::GetMax() const { return start + perLevel * (GlobalInfo::stage().levelsAmount() - 1); }

}  // namespace Stage
