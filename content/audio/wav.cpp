/*
 * Turns 16-bit samples into WAV bytes and back. Encoding appends through the Put helpers in file
 * order, so the order of those calls is the file layout. Decoding goes by byte offsets: it checks
 * the outer RIFF size, walks the chunks up to the data chunk, and copies the samples out once the
 * format and frame size agree. The Get and TagIs helpers do no bounds checks of their own, so
 * DecodeWav compares sizes before it reads, and Fail turns a mismatch into a WavError with the
 * offset.
 */
#include "wav.h"

#include <cstring>
#include <optional>

namespace content {

namespace {

constexpr int kBitsPerSample = 16;
constexpr std::size_t kHeaderBytes = 44;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The bytes are widened before the shift: a plain byte would promote to int, and shifting 128 or
// more by 24 would reach the sign bit.
std::uint32_t GetU32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t GetU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
bool TagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}
[[noreturn]] void Fail(const std::string& what, std::size_t offset) {
    throw WavError("WAV: " + what + " at offset " + std::to_string(offset));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Pcm& pcm) {
    if (pcm.channels <= 0 || pcm.sampleRate <= 0 || pcm.samples.size() % static_cast<std::size_t>(pcm.channels) != 0)
        throw WavError("WAV: cannot encode " + std::to_string(pcm.samples.size()) + " samples as " +
                       std::to_string(pcm.channels) + " channels at " + std::to_string(pcm.sampleRate) + " Hz");
    auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    auto blockAlign = static_cast<std::uint16_t>(pcm.channels * kBitsPerSample / 8);
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // integer PCM
    PutU16(out, static_cast<std::uint16_t>(pcm.channels));
    PutU32(out, static_cast<std::uint32_t>(pcm.sampleRate));
    // Bytes per second: stereo has a block align of 2 * 16 / 8 = 4, so 44100 Hz gives 176400.
    PutU32(out, static_cast<std::uint32_t>(pcm.sampleRate) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, kBitsPerSample);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // The cast keeps the bit pattern: -2 becomes 0xFFFE and is stored as FE FF.
    for (std::int16_t s : pcm.samples) PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

Pcm DecodeWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12) Fail("file of " + std::to_string(bytes.size()) + " bytes is too short for a RIFF header", 0);
    if (!TagIs(bytes, 0, "RIFF")) Fail("expected 'RIFF'", 0);
    if (!TagIs(bytes, 8, "WAVE")) Fail("expected 'WAVE'", 8);
    std::size_t riffEnd = 8 + static_cast<std::size_t>(GetU32(bytes, 4));
    if (riffEnd > bytes.size()) Fail("RIFF size runs past the end of the file", 4);

    Pcm pcm;
    bool haveFormat = false;
    std::optional<std::size_t> dataAt;
    std::size_t dataBytes = 0;
    std::size_t at = 12;
    while (at + 8 <= riffEnd) {
        std::size_t size = GetU32(bytes, at + 4);
        std::size_t body = at + 8;
        // The loop condition keeps body at or below riffEnd, so this subtraction cannot wrap
        // around.
        if (size > riffEnd - body) Fail("chunk size runs past the end of the file", at + 4);
        if (TagIs(bytes, at, "fmt ")) {
            // The fields read below reach up to body + 15.
            if (size < 16) Fail("'fmt ' chunk of " + std::to_string(size) + " bytes is too short", at + 4);
            if (GetU16(bytes, body) != 1) Fail("format is not integer PCM", body);
            pcm.channels = GetU16(bytes, body + 2);
            pcm.sampleRate = static_cast<int>(GetU32(bytes, body + 4));
            std::uint16_t blockAlign = GetU16(bytes, body + 12);
            if (GetU16(bytes, body + 14) != kBitsPerSample) Fail("samples are not 16-bit", body + 14);
            if (pcm.channels == 0) Fail("no channels", body + 2);
            if (pcm.sampleRate == 0) Fail("sample rate of 0", body + 4);
            if (blockAlign != pcm.channels * 2) Fail("block align does not match the channels", body + 12);
            haveFormat = true;
        } else if (TagIs(bytes, at, "data")) {
            if (!haveFormat) Fail("'data' chunk before the 'fmt ' chunk", at);
            dataAt = body;
            dataBytes = size;
            // Chunks after the data are not looked at. A second format chunk before it would
            // replace the first.
            break;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (!haveFormat) Fail("no 'fmt ' chunk", 12);
    if (!dataAt) Fail("no 'data' chunk", 12);
    std::size_t frameBytes = static_cast<std::size_t>(pcm.channels) * 2;
    if (dataBytes % frameBytes != 0) Fail("data size is not a whole number of frames", *dataAt - 4);
    // A whole number of frames is an even number of bytes, so the halving loses nothing. An empty
    // data chunk gives a clip with no samples.
    pcm.samples.resize(dataBytes / 2);
    for (std::size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = static_cast<std::int16_t>(GetU16(bytes, *dataAt + 2 * i));
    return pcm;
}

}  // namespace content
