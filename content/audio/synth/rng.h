#pragma once
// The generator behind every random choice of the sound synthesis: SplitMix64 with its own
// conversions, so that a seed gives the same sequence on every compiler and library.

#include <cstdint>

namespace content::synth {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t NextBits() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }
    // Uniform in [-1, 1).
    double Signed() { return Unit() * 2.0 - 1.0; }
    // Uniform in [min, max).
    double Range(double min, double max) { return min + (max - min) * Unit(); }
    // Uniform integer in [0, count); 0 when count <= 0.
    int Below(int count) {
        if (count <= 0) return 0;
        return static_cast<int>((NextBits() >> 33) % static_cast<std::uint64_t>(count));
    }
    bool Chance(double probability) { return Unit() < probability; }
    // A generator of its own for a sub-task (costs this one a single draw).
    Rng Fork(std::uint64_t salt) { return Rng(NextBits() ^ (salt * 0xD6E8FEB86659FD93ull)); }

private:
    std::uint64_t state_;
};

}  // namespace content::synth
