#pragma once
// AudioClip: a sound held in memory as 16-bit samples, mono or stereo. Copies share the same
// samples (a clip is a handle, like a texture); the empty clip plays nothing.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A WAV file or buffer that cannot be read as a clip; the message names the clip and the fault.
class AudioClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AudioClip {
public:
    static constexpr int maxFrequency = 384000;

    AudioClip() = default;

    // --- making clips ---
    // Interleaved samples (left, right, left, … for stereo). A trailing partial frame is dropped.
    static AudioClip FromSamples(std::vector<std::int16_t> samples, int channels, int frequency, std::string name = {});
    // Samples in -1..1 (clamped), for generated sounds.
    static AudioClip FromSamples(std::span<const float> samples, int channels, int frequency, std::string name = {});
    // A 16-bit PCM WAV file, mono or stereo. Throws AudioClipError.
    static AudioClip LoadWav(const std::filesystem::path& file);
    static AudioClip LoadWav(std::span<const std::byte> bytes, std::string name);

    // --- what it holds ---
    explicit operator bool() const { return data_ != nullptr; }
    const std::string& name() const;
    int channels() const;
    int frequency() const;
    // Sample frames (one sample per channel each).
    int samples() const;
    // Seconds.
    float length() const;
    std::span<const std::int16_t> data() const;

    // The same sound (copies of one clip), not equal samples.
    bool operator==(const AudioClip& other) const { return data_ == other.data_; }

    // Identifies the shared samples for the sound device's buffer cache.
    const void* key() const { return data_.get(); }

private:
    struct Data;
    std::shared_ptr<const Data> data_;
};

}  // namespace engine
