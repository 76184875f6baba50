/*
 * Draws directions and scattered vectors from the shared generator. Each draw lands in its own
 * local first, because C++ leaves the evaluation order of operands open and a seeded run must
 * repeat.
 */
#include "game/app/random_utils.h"

namespace {
float Sign(float draw) { return draw > 0.5f ? -1.0f : 1.0f; }
constexpr float rightAngle = 90.0f;
}  // namespace

engine::Vector2 RandomUtils::NormalizedVector2() {
    const float u = engine::Random::value();
    const float s1 = engine::Random::value();
    const float s2 = engine::Random::value();
    return engine::Vector2(u * Sign(s1), (1 - u) * Sign(s2)).normalized();
}

engine::Vector3 RandomUtils::NormalizedVector3() {
    const float u = engine::Random::value();
    const float s1 = engine::Random::value();
    const float s2 = engine::Random::value();
    return engine::Vector3(u * Sign(s1), 0, (1 - u) * Sign(s2)).normalized();
}

engine::Vector3 RandomUtils::AddVariation(engine::Vector3 v, float angle) {
    const float u1 = engine::Random::value();
    const float u2 = engine::Random::value();
    const float k = angle / rightAngle;
    // For angle 90, k is 1: u1 = 0.25 and u2 = 0.5 scale x by 0.5 and z by 0.25.
    return engine::Vector3((1 - 2 * k * u1) * v.x, 0, (1 - 2 * (1 - u1) * k * u2) * v.z);
}
