// A generated tone played through OpenAL Soft into its wave-writer driver, then read back from
// the written file: the engine's sources really reach the device with their length, pitch,
// volume and place. The driver mixes in real time, so the test takes about a second.
//
// OpenAL Soft reads its configuration once per process, when it is first used; this test sets
// it (through ALSOFT_CONF and ALSOFT_DRIVERS) before that, and no other test opens a device.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

constexpr int rate = 44100;
constexpr float toneSeconds = 0.2f;
constexpr float toneHz = 440.0f;
constexpr float toneAmplitude = 0.5f;
// Samples quieter than this (1 % of full scale) count as silence.
constexpr int silence = 328;
// Silence between the tones, and the shortest silence that separates two tones in the file.
constexpr auto pauseBetween = std::chrono::milliseconds(120);
constexpr int separatingSamples = rate / 200;

AudioClip Tone() {
    std::vector<float> samples(static_cast<std::size_t>(toneSeconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = toneAmplitude * std::sin(2.0f * Pi * toneHz * static_cast<float>(i) / rate);
    return AudioClip::FromSamples(samples, 1, rate, "tone");
}

struct Segment {
    std::size_t begin, end;  // sample frames
};

// The stretches of sound in a stereo recording.
std::vector<Segment> Sounds(const AudioClip& recording) {
    const auto data = recording.data();
    std::vector<Segment> out;
    for (std::size_t f = 0; f < static_cast<std::size_t>(recording.samples()); ++f) {
        const bool loud = std::abs(data[2 * f]) > silence || std::abs(data[2 * f + 1]) > silence;
        if (!loud) continue;
        if (!out.empty() && f - out.back().end < separatingSamples) out.back().end = f + 1;
        else out.push_back({f, f + 1});
    }
    return out;
}

struct Measures {
    double seconds, hz, peak, leftRms, rightRms;
};

Measures Measure(const AudioClip& recording, Segment s) {
    const auto data = recording.data();
    Measures m{static_cast<double>(s.end - s.begin) / rate, 0, 0, 0, 0};
    // The pitch from the rising zero crossings: whole periods between the first and the last.
    int rising = 0;
    std::size_t firstRise = 0, lastRise = 0;
    double previous = 0;
    for (std::size_t f = s.begin; f < s.end; ++f) {
        const double l = data[2 * f], r = data[2 * f + 1], mono = l + r;
        if (f > s.begin && previous < 0 && mono >= 0) {
            if (rising++ == 0) firstRise = f;
            lastRise = f;
        }
        previous = mono;
        m.peak = std::max({m.peak, std::abs(l), std::abs(r)});
        m.leftRms += l * l;
        m.rightRms += r * r;
    }
    if (rising > 1) m.hz = (rising - 1) * static_cast<double>(rate) / static_cast<double>(lastRise - firstRise);
    m.leftRms = std::sqrt(m.leftRms / static_cast<double>(s.end - s.begin));
    m.rightRms = std::sqrt(m.rightRms / static_cast<double>(s.end - s.begin));
    return m;
}

class WaveWriter {
public:
    WaveWriter() {
        dir_ = std::filesystem::temp_directory_path() / ("plankton-wave-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        file_ = dir_ / "mix.wav";
        const auto config = dir_ / "alsoft.conf";
        std::ofstream(config) << "[general]\n"
                                 "drivers = wave\n"
                                 "channels = stereo\n"
                                 "sample-type = int16\n"
                                 "frequency = " << rate << "\n"
                                 "hrtf = false\n"
                                 "dither = false\n"
                                 "output-limiter = false\n"
                                 "[wave]\n"
                                 "file = " << file_.string() << "\n";
        ::setenv("ALSOFT_CONF", config.c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    ~WaveWriter() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path dir_, file_;
};

// Runs frames on real time, as the window does, until `done` or a few seconds have passed.
template <class Done>
bool RunUntil(Engine& engine, Done done) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (!done()) {
        if (Clock::now() - start > std::chrono::seconds(5)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto now = Clock::now();
        engine.Step(std::chrono::duration<float>(now - last).count());
        last = now;
    }
    return true;
}

}  // namespace

TEST(AudioWaveWriter, TheDeviceWritesTheTonesAsPlayed) {
    WaveWriter writer;
    Log::SetQuiet(true);
    {
        Engine engine;
        AudioModule::Options options;
        options.output = AudioModule::Output::Device;
        auto& audio = engine.AddModule(std::make_unique<AudioModule>(options));
        ASSERT_TRUE(audio.hasDevice());
        ASSERT_EQ(audio.deviceName(), "Wave File Writer");

        SceneObject::Create("ears").AddComponent<AudioListener>();  // at the origin, facing +z
        auto& source = SceneObject::Create("speaker").AddComponent<AudioSource>();
        source.SetClip(Tone());

        auto play = [&](bool spatial, Vector3 position, float volume, float masterVolume) {
            source.spatial = spatial;
            source.transform().SetPosition(position);
            source.volume = volume;
            AudioListener::SetVolume(masterVolume);
            source.Play();
            ASSERT_TRUE(RunUntil(engine, [&] { return !source.isPlaying() && audio.deviceMixingCount() == 0; }));
            const auto pauseEnd = std::chrono::steady_clock::now() + pauseBetween;
            RunUntil(engine, [&] { return std::chrono::steady_clock::now() >= pauseEnd; });
        };
        play(false, Vector3::zero, 1.0f, 1.0f);
        play(false, Vector3::zero, 0.5f, 0.5f);         // a quarter as loud
        play(true, Vector3(2, 0, 0), 1.0f, 1.0f);       // to the right, at twice the full-volume distance
    }
    Log::SetQuiet(false);

    const AudioClip recording = AudioClip::LoadWav(writer.file());
    ASSERT_EQ(recording.channels(), 2);
    ASSERT_EQ(recording.frequency(), rate);
    const auto sounds = Sounds(recording);
    ASSERT_EQ(sounds.size(), 3u);

    const Measures full = Measure(recording, sounds[0]);
    const Measures quiet = Measure(recording, sounds[1]);
    const Measures right = Measure(recording, sounds[2]);
    for (const Measures& m : {full, quiet, right}) {
        EXPECT_NEAR(m.seconds, toneSeconds, 0.002);
        EXPECT_NEAR(m.hz, toneHz, toneHz * 0.01);
    }
    EXPECT_NEAR(full.leftRms, full.rightRms, full.leftRms * 0.02);  // centred
    EXPECT_NEAR(quiet.peak / full.peak, 0.25, 0.02);
    EXPECT_GT(right.rightRms, 2 * right.leftRms);
    // Twice the full-volume distance away: half as loud, all of it on the right.
    EXPECT_NEAR(right.peak, 0.5 * toneAmplitude * 32767, 0.03 * toneAmplitude * 32767);
}
