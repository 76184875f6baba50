#pragma once
// 16-bit PCM RIFF/WAVE files: the encoder behind the sound cache and `plankton-tool sounds`, and a
// strict reader that checks a file before it is trusted.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "pcm.h"

namespace content {

// A file that is not a well-formed 16-bit PCM WAV; the message names what was wrong and where.
class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The canonical 44-byte header followed by the samples, little-endian.
std::vector<std::uint8_t> EncodeWav(const Pcm& pcm);

// Reads any chunk layout (fmt before data, unknown chunks skipped); throws WavError.
Pcm DecodeWav(std::span<const std::uint8_t> bytes);

}  // namespace content
