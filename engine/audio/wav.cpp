/*
 * Parses a WAVE file held in memory into interleaved 16-bit samples. ReadWav walks the chunks in
 * file order, passes the format chunk to ReadFormat and returns at the first data chunk, which
 * must come after a format. Reader decodes little-endian numbers and turns each problem into an
 * exception naming the clip. Its number reads do not check bounds, so callers establish that the
 * bytes exist first.
 */
#include "engine/audio/wav.h"

#include <cstring>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine::detail {

namespace {

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatExtensible = 0xFFFE;
constexpr std::size_t plainFormatSize = 16;
constexpr std::size_t extensibleFormatSize = 40;

// Holds views only, so the bytes and the name must outlive it.
class Reader {
public:
    Reader(std::span<const std::byte> bytes, std::string_view name) : bytes_(bytes), name_(name) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw AudioClipError("clip '" + std::string(name_) + "': " + what);
    }
    // Low byte first: 0x44 0xAC reads as 0xAC44, which is 44100.
    std::uint16_t U16(std::size_t at) const {
        return static_cast<std::uint16_t>(Byte(at) | Byte(at + 1) << 8);
    }
    std::uint32_t U32(std::size_t at) const {
        return static_cast<std::uint32_t>(U16(at)) | static_cast<std::uint32_t>(U16(at + 2)) << 16;
    }
    // Checks the bounds itself, so a file too short for the tag simply does not match.
    bool Tag(std::size_t at, const char* tag) const {
        return at + 4 <= bytes_.size() && std::memcmp(bytes_.data() + at, tag, 4) == 0;
    }
    std::size_t size() const { return bytes_.size(); }

private:
    unsigned Byte(std::size_t at) const { return static_cast<unsigned>(bytes_[at]); }

    std::span<const std::byte> bytes_;
    std::string_view name_;
};

struct Format {
    int channels;
    int frequency;
};

// The caller has checked that the chunk lies within the file, so a size of at least 16 makes the
// reads up to at + 15 valid.
Format ReadFormat(const Reader& r, std::size_t at, std::size_t size) {
    if (size < plainFormatSize) r.Fail("the format chunk is too short");
    std::uint16_t tag = r.U16(at);
    if (tag == formatExtensible) {
        if (size < extensibleFormatSize) r.Fail("the extensible format chunk is too short");
        tag = r.U16(at + 24);  // the first two bytes of the sub-format GUID
    }
    if (tag != formatPcm) r.Fail("format " + std::to_string(tag) + " is not PCM");
    const int channels = r.U16(at + 2);
    const std::uint32_t frequency = r.U32(at + 4);
    const int blockAlign = r.U16(at + 12);
    const int bits = r.U16(at + 14);
    if (bits != 16) r.Fail(std::to_string(bits) + "-bit samples (only 16-bit PCM is read)");
    if (channels != 1 && channels != 2) r.Fail(std::to_string(channels) + " channels (only mono and stereo are read)");
    if (frequency == 0 || frequency > AudioClip::maxFrequency) r.Fail("a sample rate of " + std::to_string(frequency) + " Hz");
    // Two bytes per channel, so mono needs 2 and stereo 4.
    if (blockAlign != channels * 2) r.Fail("a block size of " + std::to_string(blockAlign) + " bytes for " + std::to_string(channels) + " channels");
    return {channels, static_cast<int>(frequency)};
}

}  // namespace

WavData ReadWav(std::span<const std::byte> bytes, std::string_view name) {
    const Reader r(bytes, name);
    if (!r.Tag(0, "RIFF") || !r.Tag(8, "WAVE")) r.Fail("not a RIFF WAVE file");

    std::optional<Format> format;
    // Chunks follow the 12-byte header; each has an 8-byte header and is padded to even size.
    for (std::size_t at = 12; at + 8 <= r.size();) {
        const std::size_t size = r.U32(at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap, whereas
        // body + size could where size_t is 32 bits.
        if (size > r.size() - body) {
            r.Fail(std::string(r.Tag(at, "data") ? "the sample data" : "a chunk") + " runs past the end of the file");
        }
        if (r.Tag(at, "fmt ")) {
            format = ReadFormat(r, body, size);
        } else if (r.Tag(at, "data")) {
            if (!format) r.Fail("the sample data comes before the format");
            const std::size_t frameBytes = static_cast<std::size_t>(format->channels) * 2;
            // A stereo frame is 4 bytes, so 10 bytes of data are refused.
            if (size % frameBytes != 0) r.Fail("the sample data ends inside a sample frame");
            WavData out;
            out.channels = format->channels;
            out.frequency = format->frequency;
            out.samples.resize(size / 2);
            for (std::size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<std::int16_t>(r.U16(body + 2 * i));
            return out;
        }
        // Skips the pad byte after an odd size: a 5-byte chunk advances by 8 + 5 + 1 = 14. Even an
        // empty chunk moves on by 8, so the loop ends.
        at = body + size + (size & 1);
    }
    r.Fail(format ? "there is no sample data" : "there is no format chunk");
}

}  // namespace engine::detail
