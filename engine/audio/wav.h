#pragma once
// Reading RIFF WAVE data: 16-bit PCM, mono or stereo, plain or WAVE_FORMAT_EXTENSIBLE headers.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine::detail {

struct WavData {
    int channels = 0;
    int frequency = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

// Throws AudioClipError naming `name` and what is wrong.
WavData ReadWav(std::span<const std::byte> bytes, std::string_view name);

}  // namespace engine::detail
