#pragma once
// Where the player's creature faces, in degrees about the vertical, and how far apart two such
// headings are: what the steering tests compare.

#include <cmath>

#include "engine/math/math.h"
#include "game/stage/cell/player.h"

namespace frametest {

inline float Heading(const Stage::Cell::Player& player) { return player.transform().rotation().eulerAngles().y; }
inline float AngleBetween(float a, float b) { return std::abs(engine::Mathf::DeltaAngle(a, b)); }

}  // namespace frametest
