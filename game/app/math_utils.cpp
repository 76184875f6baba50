/*
 * Rounds by scaling with a power of ten, and turns angles into directions.
 */
#include "game/app/math_utils.h"

#include <cmath>

#include "game/data/number_text.h"

float MathUtils::Round(float value, int accuracy) {
    float power = 1.0f;
    for (int i = 0; i < accuracy; ++i) power *= 10.0f;
    // Negative accuracy rounds before the point: -2 turns 1234 into 1200.
    for (int i = 0; i > accuracy; --i) power /= 10.0f;
    const float scaled = value * power;
    return NumberText::RoundHalfToEven(scaled) / power;
}

engine::Vector2 MathUtils::RadiansToVector(float radians) { return {std::cos(radians), -std::sin(radians)}; }
