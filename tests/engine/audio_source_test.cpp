// Sound without a device: sources keep their clocks and states exactly as with one.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

constexpr float frame = 0.125f;  // exact in binary, so clock sums are exact

// Drives one source holding a half-second clip through frames of 0.125 s, so a full pass takes
// four frames. Play, Stop and SetTime take effect at once, while the clock moves on in
// engine.Step.
class AudioSourceTest : public ::testing::Test {
protected:
    // Static because the constructor's initializer list calls it before the engine member exists.
    static EngineConfig Config() {
        EngineConfig config;
        config.frameTime = frame;
        return config;
    }

    AudioSourceTest() : engine(Config()) {
        audio = &engine.AddModule(std::make_unique<AudioModule>());
        source = &SceneObject::Create("speaker").AddComponent<AudioSource>();
        source->SetClip(HalfSecondClip());
    }
    // The listener's pause is a static switch that outlives the engine, so a test that sets it
    // would otherwise silence the clocks of the next one.
    ~AudioSourceTest() override { AudioListener::ResetSwitches(); }

    // 500 mono samples at 1000 Hz last 0.5 s. Each call builds a separate sound, which matters
    // where clips are compared or replaced.
    static AudioClip HalfSecondClip() { return AudioClip::FromSamples(std::vector<std::int16_t>(500, 100), 1, 1000, "half"); }

    // What the source should report just after a frame, not before it.
    struct State {
        float time;
        bool playing;
    };
    // Steps one frame per expected state and compares after each.
    void ExpectFrames(const std::vector<State>& states) {
        // The frame number in a failure message counts from the start of this call, not from the
        // start of the test. A mismatch does not end the loop, so later frames are still compared.
        for (std::size_t i = 0; i < states.size(); ++i) {
            engine.Step();
            EXPECT_FLOAT_EQ(source->time(), states[i].time) << "frame " << i;
            EXPECT_EQ(source->isPlaying(), states[i].playing) << "frame " << i;
        }
    }

    Engine engine;
    // The engine takes ownership of the module and hands back a reference; this pointer is just
    // for access.
    AudioModule* audio = nullptr;
    // Refers to a component in the scene and is not owned here. After its object is destroyed a
    // test must stop using it.
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, HeadlessHasNoDevice) {
    EXPECT_FALSE(audio->hasDevice());
    EXPECT_EQ(audio->deviceName(), "");
    // Playing is accepted without a device, yet nothing may be counted as mixing on one.
    source->Play();
    EXPECT_EQ(audio->deviceMixingCount(), 0);
}

TEST_F(AudioSourceTest, AClipPlaysForItsLengthThenStops) {
    EXPECT_FLOAT_EQ(source->clip().length(), 0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // The fourth frame reaches 0.5 s, the clip's end: the source stops and its time returns to 0
    // in that same frame, so 0.5 is never reported. The fifth frame shows that it stays stopped.
    ExpectFrames({{0.125f, true}, {0.25f, true}, {0.375f, true}, {0.0f, false}, {0.0f, false}});
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAround) {
    source->loop = true;
    source->Play();
    // The fourth frame lands exactly on the end, which a looping source reports as 0 and still
    // playing.
    ExpectFrames({{0.125f, true}, {0.25f, true}, {0.375f, true}, {0.0f, true}, {0.125f, true}});
    source->loop = false;  // ends at the end of the current pass
    ExpectFrames({{0.25f, true}, {0.375f, true}, {0.0f, false}});
}

TEST_F(AudioSourceTest, PlayingAgainStartsOverAndSetTimeMoves) {
    source->Play();
    ExpectFrames({{0.125f, true}, {0.25f, true}});
    // Play on a source already at 0.25 s rewinds it at once, before another frame runs.
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // SetTime moves the clock without stopping the sound, so the next frame shows 0.25 + 0.125 =
    // 0.375 s.
    source->SetTime(0.25f);
    ExpectFrames({{0.375f, true}, {0.0f, false}});
    source->Play();
    source->SetTime(9.0f);  // clamped to the end: over at the next frame
    ExpectFrames({{0.0f, false}});
}

TEST_F(AudioSourceTest, TheGlobalPauseHoldsEverySourceAndDelaysNewOnes) {
    auto& other = SceneObject::Create("other").AddComponent<AudioSource>();
    other.SetClip(HalfSecondClip());
    source->Play();
    ExpectFrames({{0.125f, true}});

    AudioListener::SetPause(true);
    other.Play();  // waits at its start until the pause is lifted
    // Under the global pause a source still counts as playing although its time stands still. A
    // source's own Pause differs: isPlaying turns false.
    ExpectFrames({{0.125f, true}, {0.125f, true}, {0.125f, true}});
    EXPECT_FLOAT_EQ(other.time(), 0.0f);
    EXPECT_TRUE(other.isPlaying());

    AudioListener::SetPause(false);
    ExpectFrames({{0.25f, true}, {0.375f, true}, {0.0f, false}});
    // Both sources resume on the same frame, but this one starts from 0, so three frames bring it
    // to 0.375 s while the first reaches its end.
    EXPECT_FLOAT_EQ(other.time(), 0.375f);
}

TEST_F(AudioSourceTest, PausingOneSourceHoldsItUntilUnpaused) {
    source->Play();
    ExpectFrames({{0.125f, true}});
    source->Pause();
    ExpectFrames({{0.125f, false}, {0.125f, false}});
    source->UnPause();
    ExpectFrames({{0.25f, true}});
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeWhileTheGameIsPaused) {
    Time::timeScale = 0;
    source->Play();
    // A time scale of 0 must not slow the clock: it advances by the full 0.125 s each frame.
    ExpectFrames({{0.125f, true}, {0.25f, true}});
}

TEST_F(AudioSourceTest, StoppingChangingTheClipOrDeactivatingEndsTheSound) {
    source->Play();
    // Moves the clock to 0.125 s, so that the time of 0 after Stop proves a rewind.
    engine.Step();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);

    source->Play();
    // The new clip has the same contents, yet assigning it still ends the sound.
    source->SetClip(HalfSecondClip());
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    // Deactivation ends the sound immediately, with no frame in between.
    source->sceneObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // an inactive source does not play
    EXPECT_FALSE(source->isPlaying());
    source->sceneObject().SetActive(true);

    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);

    source->SetClip(AudioClip());
    source->Play();  // nothing to play
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ACopyTakesTheClipAndSettingsButIsSilent) {
    source->loop = true;
    source->volume = 0.25f;
    source->spatial = false;
    source->Play();
    engine.Step();
    // The original is at 0.125 s and playing, so a copy that carried over the playback state would
    // be caught below.
    AudioSource& copy = Instantiate(*source);
    EXPECT_TRUE(copy.clip() == source->clip());
    EXPECT_TRUE(copy.loop);
    EXPECT_FLOAT_EQ(copy.volume, 0.25f);
    EXPECT_FALSE(copy.spatial);
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_FLOAT_EQ(copy.time(), 0.0f);
    copy.Play();
    // The two clocks are independent: one frame takes the original from 0.125 to 0.25 s and the
    // copy from 0 to 0.125 s.
    ExpectFrames({{0.25f, true}});
    EXPECT_FLOAT_EQ(copy.time(), 0.125f);
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceLeavesTheOthersRunning) {
    auto& other = SceneObject::Create("other").AddComponent<AudioSource>();
    other.SetClip(HalfSecondClip());
    other.Play();
    source->Play();
    // The source is destroyed while it is playing, so the module must cope with its loss and still
    // advance the other: two frames give 0.25 s.
    Destroy(source->sceneObject());
    engine.Step();
    engine.Step();
    EXPECT_FLOAT_EQ(other.time(), 0.25f);
}
