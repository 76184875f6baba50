// Clips: reading 16-bit WAV data and making clips from generated samples.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

using namespace engine;

namespace {

// Builds WAV bytes chunk by chunk, so that each test states the layout it reads.
struct WavBytes {
    std::vector<std::byte> bytes;

    // Writes the low byte first, as WAV requires; 0x1234 becomes 34 12. Bits above the lowest
    // sixteen are dropped.
    void U16(unsigned v) {
        bytes.push_back(std::byte(v & 0xFF));
        bytes.push_back(std::byte((v >> 8) & 0xFF));
    }
    // The low half goes first, so the whole value is little-endian: 8000 (0x1F40) becomes 40 1F 00
    // 00.
    void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    // Copies exactly four bytes and no terminator, so t must point to at least four characters.
    void Tag(const char* t) {
        for (int i = 0; i < 4; ++i) bytes.push_back(std::byte(t[i]));
    }
    // Must be called first for a valid file, since it appends the header at the current end. Like
    // the other chunk builders it returns the object, so that a file can be written as one chained
    // expression in chunk order.
    WavBytes& Riff() {
        Tag("RIFF");
        U32(0);  // readers take the real size from the data
        Tag("WAVE");
        return *this;
    }
    // The body is 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, matching the size written before it. Values
    // are not checked, which lets tests describe formats the reader must refuse.
    WavBytes& Format(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits) {
        Tag("fmt ");
        U32(16);
        U16(tag);
        U16(channels);
        U32(rate);
        // Bytes per second, then bytes per sample frame. Stereo 16-bit at 8000 Hz gives 8000 × 2 ×
        // 16 / 8 = 32000 and 2 × 16 / 8 = 4.
        U32(rate * channels * bits / 8);
        U16(channels * bits / 8);
        U16(bits);
        return *this;
    }
    // Writes the longer header, where the real format is given by subformat and the leading tag
    // just announces the extension. The size is 16 bytes of basic fields, 2 for the extension size
    // and 22 for the extension, 40 in total. Samples are fixed at 16 bits.
    WavBytes& ExtensibleFormat(unsigned subformat, unsigned channels, std::uint32_t rate) {
        Tag("fmt ");
        U32(40);
        U16(0xFFFE);
        U16(channels);
        U32(rate);
        U32(rate * channels * 2);
        U16(channels * 2);
        U16(16);
        U16(22);  // extension size
        U16(16);  // valid bits
        U32(channels == 2 ? 3 : 4);  // speaker mask
        U16(subformat);
        // These 14 bytes follow the two of subformat to complete a 16-byte identifier; with the
        // valid bits and the mask that makes 2 + 4 + 16 = 22.
        static const unsigned char guidRest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        for (unsigned char c : guidRest) bytes.push_back(std::byte(c));
        return *this;
    }
    WavBytes& Chunk(const char* tag, std::size_t size) {
        Tag(tag);
        U32(static_cast<std::uint32_t>(size));
        for (std::size_t i = 0; i < size; ++i) bytes.push_back(std::byte(0x55));
        // RIFF chunks start on even offsets. The pad byte is not counted in the declared size: a
        // chunk of 3 declares 3 but takes 8 + 3 + 1 = 12 bytes, and a reader that ignores this
        // looks for the next tag one byte early.
        if (size & 1) bytes.push_back(std::byte(0));
        return *this;
    }
    // A declaredBytes of 0 means the true size; another value makes the header disagree with the
    // contents. Samples take two bytes, so no padding is needed.
    WavBytes& Data(const std::vector<std::int16_t>& samples, std::uint32_t declaredBytes = 0) {
        Tag("data");
        U32(declaredBytes ? declaredBytes : static_cast<std::uint32_t>(samples.size() * 2));
        for (std::int16_t s : samples) U16(static_cast<std::uint16_t>(s));
        return *this;
    }
};

}  // namespace

TEST(AudioClipWav, ReadsMonoAndStereoWithOtherChunksAndExtensibleHeaders) {
    // Six values divide evenly into mono and stereo frames. Both 16-bit extremes and −1 are
    // included to catch mistakes in sign or byte order.
    const std::vector<std::int16_t> samples = {0, 32767, -32768, -1, 1234, -4321};
    struct Case {
        const char* what;
        WavBytes wav;
        int channels;
    };
    const Case cases[] = {
        {"mono", WavBytes().Riff().Format(1, 1, 8000, 16).Data(samples), 1},
        {"stereo after an odd-sized chunk", WavBytes().Riff().Chunk("LIST", 3).Format(1, 2, 8000, 16).Chunk("fact", 4).Data(samples), 2},
        {"extensible stereo", WavBytes().Riff().ExtensibleFormat(1, 2, 8000).Data(samples), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioClip clip = AudioClip::LoadWav(c.wav.bytes, "tone.wav");
        EXPECT_EQ(clip.name(), "tone.wav");
        EXPECT_EQ(clip.channels(), c.channels);
        EXPECT_EQ(clip.frequency(), 8000);
        // samples() counts sample frames, so the same six values are 6 frames in mono and 3 in
        // stereo, while data() returns the interleaved values.
        EXPECT_EQ(clip.samples(), 6 / c.channels);
        EXPECT_FLOAT_EQ(clip.length(), (6.0f / c.channels) / 8000.0f);
        EXPECT_EQ(std::vector<std::int16_t>(clip.data().begin(), clip.data().end()), samples);
    }
}

TEST(AudioClipWav, RejectsWhatItCannotPlayAndSaysWhy) {
    // Three samples are 6 bytes: fewer than a declared 1000, and one and a half stereo frames of 4
    // bytes.
    const std::vector<std::int16_t> three = {1, 2, 3};
    struct Case {
        WavBytes wav;
        const char* message;
    };
    // The messages pin down which check rejects the file. In the extensible case, format 3 must
    // come from the subformat field and not from the leading tag.
    const Case cases[] = {
        {WavBytes().Chunk("RIFX", 8), "not a RIFF WAVE file"},
        {WavBytes().Riff().Format(1, 1, 8000, 8).Data({}), "8-bit samples"},
        {WavBytes().Riff().Format(3, 1, 8000, 32).Data({}), "format 3 is not PCM"},
        {WavBytes().Riff().ExtensibleFormat(3, 1, 8000).Data({}), "format 3 is not PCM"},
        {WavBytes().Riff().Format(1, 3, 8000, 16).Data({}), "3 channels"},
        {WavBytes().Riff().Format(1, 1, 0, 16).Data({}), "a sample rate of 0 Hz"},
        {WavBytes().Riff().Data(three).Format(1, 1, 8000, 16), "the sample data comes before the format"},
        {WavBytes().Riff().Format(1, 1, 8000, 16).Data(three, 1000), "the sample data runs past the end of the file"},
        {WavBytes().Riff().Format(1, 2, 8000, 16).Data(three), "the sample data ends inside a sample frame"},
        {WavBytes().Riff().Format(1, 1, 8000, 16), "there is no sample data"},
        {WavBytes().Riff(), "there is no format chunk"},
    };
    for (const Case& c : cases) {
        try {
            AudioClip::LoadWav(c.wav.bytes, "bad.wav");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const AudioClipError& e) {
            // Only the beginning is compared, so the message may go on with further detail. An
            // exception of another type is not caught here and fails the test.
            EXPECT_THAT(e.what(), ::testing::StartsWith(std::string("clip 'bad.wav': ") + c.message));
        }
    }
}

TEST(AudioClipWav, AMissingFileIsAnErrorNamingIt) {
    try {
        // Passing a path selects the overload that reads from disk; failing to open the file must
        // raise the same error type as bad contents.
        AudioClip::LoadWav(std::filesystem::path("/nonexistent/song.wav"));
        ADD_FAILURE() << "no error";
    } catch (const AudioClipError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("/nonexistent/song.wav"));
    }
}

TEST(AudioClipSamples, GeneratedSamplesAreClampedAndTimed) {
    const float samples[] = {0.0f, 0.5f, -1.0f, 2.0f, -3.0f, 1.0f};
    AudioClip clip = AudioClip::FromSamples(samples, 2, 4, "generated");
    EXPECT_EQ(clip.samples(), 3);
    EXPECT_FLOAT_EQ(clip.length(), 0.75f);
    // Values are clamped to −1..1, scaled by 32767 and rounded: 0.5 gives 16383.5, stored as
    // 16384, and −3 becomes −32767. The six samples form three stereo frames, which last 3 / 4 =
    // 0.75 s.
    const std::vector<std::int16_t> expected = {0, 16384, -32767, 32767, -32767, 32767};
    EXPECT_EQ(std::vector<std::int16_t>(clip.data().begin(), clip.data().end()), expected);

    AudioClip copy = clip;
    EXPECT_TRUE(copy == clip);  // one sound, shared
    // Building a clip again from the same samples gives a different sound, so equality does not
    // mean equal contents.
    EXPECT_FALSE(AudioClip::FromSamples(samples, 2, 4) == clip);
    EXPECT_FALSE(AudioClip());
    EXPECT_FLOAT_EQ(AudioClip().length(), 0.0f);
    // Six samples would divide evenly by three, so it is the channel count itself that is refused.
    EXPECT_THROW(AudioClip::FromSamples(samples, 3, 4), AudioClipError);
}
