#pragma once
// The shared uniform generator (seedable, for tests and replays) and a clock-seeded one.

#include <cstdint>

namespace engine {

// The game's shared generator: xorshift128, seeded by the command line or the clock.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // A uniform float in [0, 1], both ends included.
    static float value();
    // A uniform integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // A uniform float in [min, max].
    static float Range(float min, float max);

private:
    static std::uint32_t Next();
};

// A separate general-purpose generator; a default-constructed one is seeded from the clock.
class ClockRandom {
public:
    ClockRandom();
    explicit ClockRandom(std::uint32_t seed);
    // A uniform integer in [min, max); min when max <= min.
    int Next(int min, int max);
    // A uniform double in [0, 1).
    double NextDouble();

private:
    std::uint64_t state_;
};

}  // namespace engine
