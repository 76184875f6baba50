#pragma once
// A stereo room of parallel damped comb filters into series all-pass diffusers (the classic
// Schroeder-Moorer layout). Damped, long settings give the dark, wide wash of deep water.

#include <cstddef>
#include <vector>

#include "stereo_buffer.h"

namespace content::synth {

struct ReverbSettings {
    double room = 0.8;      // 0..1: how long the tail rings
    double damping = 0.5;   // 0..1: how fast the highs die in the tail
    double width = 1.0;     // 0..1: how different the two sides are
    double predelay = 0.02; // seconds before the tail starts
};

class Reverb {
public:
    Reverb(const ReverbSettings& settings, double sampleRate);

    // Runs the mono `send` through the room and adds `gain` times the result to `out`.
    void Process(const std::vector<float>& send, StereoBuffer& out, float gain);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    struct Side {
        std::vector<Comb> combs;
        std::vector<AllPass> allPasses;
    };

    static float Run(Side& side, float input, float feedback, float damp);

    Side left_, right_;
    float feedback_, damp_, wet1_, wet2_;
    std::size_t predelay_;
};

}  // namespace content::synth
