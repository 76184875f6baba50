// The WAV writer's header, and the reader that checks a file before the cache trusts it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "content/audio/wav.h"

namespace content {
namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Little-endian, lowest byte first. The top byte is widened to unsigned before the shift,
    // because 0x80 or more shifted by 24 would not fit a signed int. There is no bounds check:
    // callers make sure that four bytes follow.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) { return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4); }

// Three frames of two channels, 12 bytes of samples, with both 16-bit extremes among them so that
// a sign or range error shows.
Pcm Stereo() {
    Pcm pcm;
    pcm.sampleRate = 22050;
    pcm.channels = 2;
    pcm.samples = {0, -1, 32767, -32768, 1234, -4321};
    return pcm;
}

TEST(Wav, WritesTheCanonicalHeaderAndReadsItBack) {
    Pcm pcm = Stereo();
    std::vector<std::uint8_t> bytes = EncodeWav(pcm);
    // Fatal because the reads below index the bytes unchecked.
    ASSERT_EQ(bytes.size(), 44u + 12u);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    // The RIFF size leaves out its own tag and size field: 56 - 8 = 48.
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(U32(bytes, 16), 16u);
    EXPECT_EQ(U16(bytes, 20), 1) << "integer PCM";
    EXPECT_EQ(U16(bytes, 22), 2) << "channels";
    EXPECT_EQ(U32(bytes, 24), 22050u);
    // Two channels of two bytes make a frame of 4 bytes, so 22050 frames take 88200 bytes a
    // second.
    EXPECT_EQ(U32(bytes, 28), 22050u * 4) << "bytes per second";
    EXPECT_EQ(U16(bytes, 32), 4) << "block align";
    EXPECT_EQ(U16(bytes, 34), 16) << "bits";
    EXPECT_EQ(Tag(bytes, 36), "data");
    EXPECT_EQ(U32(bytes, 40), 12u);
    // Six bytes into the data is the fourth sample, -32768.
    EXPECT_EQ(U16(bytes, 44 + 6), 0x8000) << "little-endian two's complement";

    Pcm back = DecodeWav(bytes);
    EXPECT_EQ(back.sampleRate, pcm.sampleRate);
    EXPECT_EQ(back.channels, pcm.channels);
    EXPECT_EQ(back.samples, pcm.samples);
    EXPECT_EQ(back.Frames(), 3u);
}

TEST(Wav, ReadsPastUnknownAndOddSizedChunks) {
    std::vector<std::uint8_t> bytes = EncodeWav(Stereo());
    // A three-byte "LIST" chunk (padded to four) between the format and the data.
    std::vector<std::uint8_t> extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the data chunk begins: 12 bytes of RIFF header and 24 of format chunk
    // come before it.
    bytes.insert(bytes.begin() + 36, extra.begin(), extra.end());
    // The RIFF size must grow with the file, here from 48 to 60, or the header would contradict
    // its length.
    std::uint32_t riff = U32(bytes, 4) + static_cast<std::uint32_t>(extra.size());
    std::memcpy(bytes.data() + 4, &riff, 4);
    EXPECT_EQ(DecodeWav(bytes).samples, Stereo().samples);
}

TEST(Wav, RejectsMalformedFilesNamingTheFault) {
    struct Case { const char* what; std::function<void(std::vector<std::uint8_t>&)> damage; const char* message; };
    // Each row breaks one thing and names a piece of the message it must cause. In "half frame"
    // the data size becomes 10, which is two and a half frames of 4 bytes; in "cut data" the
    // header still promises 12 bytes while 10 remain.
    const Case cases[] = {
        {"truncated", [](auto& b) { b.resize(10); }, "too short"},
        {"not RIFF", [](auto& b) { b[0] = 'X'; }, "'RIFF'"},
        {"not WAVE", [](auto& b) { b[8] = 'X'; }, "'WAVE'"},
        {"cut data", [](auto& b) { b.erase(b.end() - 2, b.end()); }, "past the end"},
        {"float format", [](auto& b) { b[20] = 3; }, "not integer PCM"},
        {"8-bit", [](auto& b) { b[34] = 8; }, "not 16-bit"},
        {"half frame", [](auto& b) { b[40] = 10; }, "whole number of frames"},
        {"no data", [](auto& b) { b[36] = 'x'; }, "no 'data'"},
    };
    for (const Case& c : cases) {
        // Every case damages a fresh encoding, so the faults don't add up.
        std::vector<std::uint8_t> bytes = EncodeWav(Stereo());
        c.damage(bytes);
        try {
            DecodeWav(bytes);
            // Reached only when decoding returns normally. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const WavError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("at offset"), std::string::npos) << c.what;
        }
    }
}

TEST(Wav, RefusesToEncodeAPartialFrame) {
    Pcm pcm = Stereo();
    // Five samples left for two channels: two and a half frames.
    pcm.samples.pop_back();
    EXPECT_THROW(EncodeWav(pcm), WavError);
}

}  // namespace
}  // namespace content
