#pragma once
// Shared maths: the scale factor of a size level, rounding to decimals, angle to direction, and
// the smallest element of a list.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/math/math.h"
#include "game/app/precondition_error.h"

struct MathUtils {
    // The scale factor of a size value: 1 + v for v >= 0, 1 / (1 - v) below, so +v and -v give
    // reciprocal factors.
    static float GetSize(float v) { return v >= 0 ? 1.0f + v : 1.0f / (1.0f - v); }
    // The value rounded to `accuracy` decimals in 32-bit float arithmetic: value x 10^accuracy
    // to the nearest integer (exact halves to the even neighbour), divided by 10^accuracy.
    static float Round(float value, int accuracy);
    // (cos r, -sin r).
    static engine::Vector2 RadiansToVector(float radians);
    static engine::Vector2 AngleToVector(float degrees) { return RadiansToVector(degrees * engine::Pi / 180.0f); }

    // The index of the element with the smallest f(element); ties keep the lowest index; 0 for an
    // empty list.
    template <class T, class F>
    static int MinId(const std::vector<T>& list, F f) {
        if (list.empty()) return 0;
        int best = 0;
        auto bestValue = f(list[0]);
        for (std::size_t i = 1; i < list.size(); ++i) {
            auto value = f(list[i]);
            if (value < bestValue) {
                best = static_cast<int>(i);
                bestValue = value;
            }
        }
        return best;
    }
    // The element at MinId; PreconditionError for an empty list, which has none.
    template <class T, class F>
    static const T& Min(const std::vector<T>& list, F f) {
        if (list.empty()) throw PreconditionError("MathUtils::Min of an empty list");
        return list[static_cast<std::size_t>(MinId(list, f))];
    }
};
