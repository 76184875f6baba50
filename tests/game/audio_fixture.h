#pragma once
// A headless engine with sound (no device: the sources keep their clocks) and the audio
// controller as the game builds it, with soundtracks of short generated clips.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/audio/audio_controller.h"
#include "game/scenes/audio_setup.h"

namespace gametest {

// Frames of 1/8 s: exact in binary, so clocks and waits meet exactly.
inline constexpr float audioFrame = 0.125f;

inline engine::AudioClip ClipOf(float seconds, std::string name) {
    return engine::AudioClip::FromSamples(std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 100), 1, 1000,
                                          std::move(name));
}

// `songs` clips of `songLength` seconds, and sound clips of the given lengths.
inline std::shared_ptr<const Soundtrack> MakeSoundtrack(SceneName scene, int songs, float songLength,
                                                        std::vector<float> soundLengths = {}) {
    auto soundtrack = std::make_shared<Soundtrack>();
    soundtrack->scene = scene;
    for (int i = 0; i < songs; ++i)
        soundtrack->songs.push_back(ClipOf(songLength, "song" + std::to_string(static_cast<int>(scene)) + "." + std::to_string(i)));
    for (std::size_t i = 0; i < soundLengths.size(); ++i) soundtrack->sounds.push_back(ClipOf(soundLengths[i], "sound" + std::to_string(i)));
    return soundtrack;
}

// The engine's set-up for sound tests: quiet, seeded, frames of audioFrame.
inline engine::EngineConfig AudioConfig() {
    engine::Log::SetQuiet(true);
    engine::EngineConfig config;
    config.frameTime = audioFrame;
    config.seed = 5;
    return config;
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest() : engine(AudioConfig()) {
        engine.AddModule(std::make_unique<engine::AudioModule>());
        app = &engine::SceneObject::Create("App");
        controller = &Scenes::AudioSetup::Build(*app);
    }
    ~AudioTest() override {
        engine::AudioListener::ResetSwitches();
        engine::Time::timeScale = 1;
    }

    void RunSeconds(float seconds) { engine.StepFrames(static_cast<int>(seconds / audioFrame + 0.5f)); }
    engine::AudioSource& music() const { return *controller->songSource; }

    engine::Engine engine;
    engine::SceneObject* app = nullptr;
    AudioController* controller = nullptr;
};

}  // namespace gametest
