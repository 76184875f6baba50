#pragma once
// Sampled sound as the game's audio clips take it: 16-bit signed samples, interleaved by channel.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace content {

struct Pcm {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // frame after frame; a frame holds one sample per channel

    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

}  // namespace content
