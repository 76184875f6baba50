/*
 * Makes clips from samples, generated floats or WAV data and answers questions about them. Every
 * way of loading ends in the 16-bit FromSamples, which checks the layout before storing anything,
 * so a non-empty clip has one or two channels and a positive rate. The stored data is shared
 * between copies and not changed afterwards. An empty clip answers with zeros, an empty name and
 * no samples.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_device.h"
#include "engine/audio/wav.h"

namespace engine {

// The address of this object is the clip's key in the sound device's buffer cache, so its
// destructor must run while that address still identifies these samples.
struct AudioClip::Data {
    std::string name;
    int channels = 1;
    int frequency = 44100;
    std::vector<std::int16_t> samples;

    Data() = default;
    Data(const Data&) = delete;
    // The sound device keeps a buffer per clip while one is open; it goes with the samples.
    ~Data() { detail::AudioDevice::ClipReleased(this); }
};

namespace {
void CheckLayout(int channels, int frequency, const std::string& name) {
    if (channels != 1 && channels != 2)
        throw AudioClipError("clip '" + name + "': " + std::to_string(channels) + " channels (only mono and stereo)");
    if (frequency <= 0 || frequency > AudioClip::maxFrequency)
        throw AudioClipError("clip '" + name + "': a sample rate of " + std::to_string(frequency) + " Hz");
}
}  // namespace

AudioClip AudioClip::FromSamples(std::vector<std::int16_t> samples, int channels, int frequency, std::string name) {
    CheckLayout(channels, frequency, name);
    auto data = std::make_shared<Data>();
    // Must follow CheckLayout, which rules out a division by zero. Seven stereo samples become
    // six, that is three whole frames.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    data->name = std::move(name);
    data->channels = channels;
    data->frequency = frequency;
    data->samples = std::move(samples);
    AudioClip clip;
    clip.data_ = std::move(data);
    return clip;
}

AudioClip AudioClip::FromSamples(std::span<const float> samples, int channels, int frequency, std::string name) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Clamping first keeps loud input from overflowing 16 bits. The scale is symmetric: 1
        // gives 32767, -1 gives -32767, and 0.5 gives 16383.5, rounded to 16384.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return FromSamples(std::move(pcm), channels, frequency, std::move(name));
}

AudioClip AudioClip::LoadWav(std::span<const std::byte> bytes, std::string name) {
    detail::WavData wav = detail::ReadWav(bytes, name);
    return FromSamples(std::move(wav.samples), wav.channels, wav.frequency, std::move(name));
}

AudioClip AudioClip::LoadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AudioClipError("clip '" + file.string() + "': the file cannot be opened");
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw AudioClipError("clip '" + file.string() + "': the file cannot be read");
    return LoadWav(std::as_bytes(std::span(raw)), file.string());
}

const std::string& AudioClip::name() const {
    // Lives for the whole program, so the returned reference stays valid for an empty clip.
    static const std::string none;
    return data_ ? data_->name : none;
}
int AudioClip::channels() const { return data_ ? data_->channels : 0; }
int AudioClip::frequency() const { return data_ ? data_->frequency : 0; }
int AudioClip::samples() const {
    return data_ ? static_cast<int>(data_->samples.size() / static_cast<std::size_t>(data_->channels)) : 0;
}
float AudioClip::length() const {
    // Counts frames, not single samples, so stereo does not double the length: 66150 frames at
    // 44100 Hz last 1.5 seconds.
    return data_ ? static_cast<float>(static_cast<double>(samples()) / data_->frequency) : 0.0f;
}
// The view does not own the samples; it holds only while some copy of the clip is alive.
std::span<const std::int16_t> AudioClip::data() const {
    return data_ ? std::span<const std::int16_t>(data_->samples) : std::span<const std::int16_t>();
}

}  // namespace engine
