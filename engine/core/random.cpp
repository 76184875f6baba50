/*
 * Implements two independent generators: Random, whose four state words are shared by the whole
 * program, and ClockRandom, which carries its own 64-bit state. Both draw raw bits first and then
 * scale them to the requested range.
 */
#include "engine/core/random.h"

#include <chrono>

namespace engine {

namespace {
std::uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t r = (state += 0x9E3779B97F4A7C15ull);
    r = (r ^ (r >> 30)) * 0xBF58476D1CE4E5B9ull;
    r = (r ^ (r >> 27)) * 0x94D049BB133111EBull;
    return r ^ (r >> 31);
}

// Seeded from the clock when the program starts; tests and the command line reseed it.
struct ClockInit {
    ClockInit() { Random::InitState(static_cast<std::uint32_t>(ClockSeed())); }
} clockInit;
}  // namespace

// Xorshift never leaves an all-zero state; the added 1 prevents one, since seed 0 gives y = 1.
void Random::InitState(std::uint32_t seed) {
    x = seed;
    y = x * 1812433253u + 1u;
    z = y * 1812433253u + 1u;
    w = z * 1812433253u + 1u;
}

std::uint32_t Random::Next() {
    std::uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

// Keeps 23 bits, which a float holds exactly; the largest, 8388607, divides to exactly 1.
float Random::value() { return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f; }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened because the difference can overflow int: -2000000000 to 2000000000 spans 4000000000,
    // which fits 32 unsigned bits.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

ClockRandom::ClockRandom() : state_(ClockSeed()) {}
ClockRandom::ClockRandom(std::uint32_t seed) : state_(seed) {}

// The top 53 bits fill a double's precision, and the largest result stays just below 1.
double ClockRandom::NextDouble() { return static_cast<double>(SplitMix(state_) >> 11) * 0x1.0p-53; }

int ClockRandom::Next(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<double>(static_cast<std::int64_t>(max) - min);
    // For Next(5, 8) the span is 3; a draw of 0.7 gives 2.1, cut to 2, so the result is 7.
    return static_cast<int>(min + static_cast<std::int64_t>(NextDouble() * span));
}

}  // namespace engine
