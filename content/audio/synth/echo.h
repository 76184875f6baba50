#pragma once
// A ping-pong echo: repeats bounce between the sides, each a little darker than the last.

#include <cstddef>
#include <vector>

#include "filter.h"
#include "stereo_buffer.h"

namespace content::synth {

class Echo {
public:
    Echo(double delaySeconds, double feedback, double toneCutoff, double sampleRate);

    // Adds the echoes of the mono `send` to `out` (and, scaled by `reverbShare`, to `reverbSend`,
    // so the repeats sit in the same room as the notes).
    void Process(const std::vector<float>& send, StereoBuffer& out, std::vector<float>& reverbSend, float reverbShare);

private:
    std::vector<float> left_, right_;
    std::size_t at_ = 0;
    float feedback_;
    OnePoleLowPass toneLeft_, toneRight_;
};

}  // namespace content::synth
