#pragma once
// A stereo signal being built, as two planes of float samples (full scale is 1).

#include <cstddef>
#include <vector>

#include "dsp_math.h"

namespace content::synth {

struct StereoBuffer {
    std::vector<float> left, right;

    StereoBuffer() = default;
    explicit StereoBuffer(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t Frames() const { return left.size(); }
};

// Constant-power placement: -1 is hard left, 0 the middle, 1 hard right.
struct Pan {
    float left = 0.70710678f, right = 0.70710678f;

    static Pan At(double position) {
        if (position < -1) position = -1;
        if (position > 1) position = 1;
        double angle = (position + 1.0) * (kPi / 4.0);
        return {static_cast<float>(Cos(angle)), static_cast<float>(Sin(angle))};
    }
};

}  // namespace content::synth
