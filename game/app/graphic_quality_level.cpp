/*
 * Combines level and one-shot offset: 1 with offset 5 gives 2, then 1 again.
 */
#include "game/app/graphic_quality_level.h"

#include <algorithm>

int GraphicQualityLevel::Value() {
    const int taken = difference;
    difference = 0;
    return std::clamp(current + taken, 0, amount - 1);
}
