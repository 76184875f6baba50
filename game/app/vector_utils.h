/*
 * Maps between the flat plane and 3D space: 2D y becomes 3D z, and height is set to 0.
 */
#pragma once
// Conversions between the game's 2D and 3D vectors.

#include "engine/math/math.h"
#include "game/app/math_utils.h"

struct Vector2Utils {
    // (v.x, 0, v.y).
    static engine::Vector3 ConvertToVector3(engine::Vector2 v) { return {v.x, 0, v.y}; }
    // Points from start to target: (1, 2) to (4, 6) gives (3, 4).
    static engine::Vector2 GetDiffrence(engine::Vector2 start, engine::Vector2 target) { return target - start; }
};

struct Vector3Utils {
    static engine::Vector3 RemoveY(engine::Vector3 v) { return {v.x, 0, v.z}; }
    static engine::Vector3 Round(engine::Vector3 v, int accuracy) {
        return {MathUtils::Round(v.x, accuracy), MathUtils::Round(v.y, accuracy), MathUtils::Round(v.z, accuracy)};
    }
};
