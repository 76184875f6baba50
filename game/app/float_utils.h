#pragma once
// Small float helpers.

#include <cmath>

struct FloatUtils {
    static float Abs(float v) { return std::fabs(v); }
    // Closer to zero than 0.001.
    static bool IsZero(float v) { return std::fabs(v) < 0.001f; }
    // 0 for 0, -1 below, 1 above.
    static int ToSign(float v) { return v == 0 ? 0 : (v < 0 ? -1 : 1); }
};
