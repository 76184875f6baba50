// The mix as the game plays it: the shipped sounds under the gains of the audio set-up. A one-shot
// effect on the screen must stand out of the loudest bars of any song, the looped hum must be
// heard against the music's average, and the music must not be buried.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "../content/sound_analysis.h"
#include "content/audio/sound_cache.h"
#include "content/audio/sounds.h"
#include "engine/storage/folders.h"
#include "game/scenes/audio_setup.h"
#include "game/stage/cell/clip_id.h"

namespace {

using namespace content;
using Scenes::AudioSetup;

double Db(double level) { return 20 * std::log10(level); }

// The loudest window of `seconds` of the channels' mean (windows overlap by three quarters).
double LoudestWindow(const Pcm& pcm, double seconds) {
    std::vector<double> mono(pcm.Frames(), 0.0);
    for (int c = 0; c < pcm.channels; ++c) {
        const std::vector<double> x = content::testing::Channel(pcm, c);
        for (std::size_t i = 0; i < x.size(); ++i) mono[i] += x[i] / pcm.channels;
    }
    const auto window = std::max<std::size_t>(1, static_cast<std::size_t>(seconds * pcm.sampleRate));
    double loudest = content::testing::Rms(mono, 0, window);
    for (std::size_t first = 0; first + window <= mono.size(); first += std::max<std::size_t>(1, window / 4))
        loudest = std::max(loudest, content::testing::Rms(mono, first, window));
    return loudest;
}

double OverallRms(const Pcm& pcm) {
    double sum = 0;
    for (int c = 0; c < pcm.channels; ++c) sum += std::pow(content::testing::Rms(content::testing::Channel(pcm, c)), 2);
    return std::sqrt(sum / pcm.channels);
}

// OpenAL's inverse distance, clamped between the source's distances (rolloff 1).
double DistanceGain(double distance) {
    const double d = std::clamp<double>(distance, AudioSetup::soundMinDistance, AudioSetup::soundMaxDistance);
    return AudioSetup::soundMinDistance / (AudioSetup::soundMinDistance + (d - AudioSetup::soundMinDistance));
}

// Shared across runs: the cache keeps one copy per version of the synthesis.
std::filesystem::path SharedCacheRoot() { return std::filesystem::temp_directory_path() / "plankton-test-sound-cache"; }

TEST(AudioMix, TheStagesSoundtrackHoldsItsSongsAndItsClipsByClipId) {
    engine::Folders::SetPersistentData(SharedCacheRoot());
    const auto soundtrack = Scenes::Soundtracks::Get(SceneName::CellStage);
    engine::Folders::SetPersistentData({});
    ASSERT_NE(soundtrack, nullptr);
    EXPECT_EQ(soundtrack->scene, SceneName::CellStage);
    EXPECT_EQ(soundtrack->songs.size(), Sounds::Songs(SoundScene::CellStage).size());
    ASSERT_EQ(soundtrack->sounds.size(), 4u);
    using Stage::Cell::ClipId;
    EXPECT_EQ(soundtrack->sounds[ClipId::bubble].name(), "bubble");
    EXPECT_EQ(soundtrack->sounds[ClipId::playerEat].name(), "playerEat");
    EXPECT_EQ(soundtrack->sounds[ClipId::enemyEat].name(), "enemyEat");
    EXPECT_EQ(soundtrack->sounds[ClipId::electro].name(), "electro");
    EXPECT_GT(soundtrack->songs.front().length(), 60.0f);
    EXPECT_EQ(Scenes::Soundtracks::Get(SceneName::CellStage), soundtrack) << "loaded again";
}

TEST(AudioMix, EffectsStandOutOfTheMusicAndTheMusicIsNotBuried) {
    const SoundCache cache(SharedCacheRoot());
    cache.Prepare();
    const double music = Db(AudioSetup::musicVolume);
    const double effect = Db(AudioSetup::soundVolume * DistanceGain(AudioSetup::onScreenDistance));

    double loudestBars = -100, loudestAverage = -100;
    for (const SoundInfo* song : Sounds::Songs(SoundScene::CellStage)) {
        const Pcm pcm = cache.Load(song->name);
        loudestBars = std::max(loudestBars, Db(LoudestWindow(pcm, 0.4)) + music);
        loudestAverage = std::max(loudestAverage, Db(OverallRms(pcm)) + music);
        EXPECT_GT(Db(OverallRms(pcm)) + music, -30.0) << song->name << " is buried";
    }
    for (const SoundInfo* clip : Sounds::Clips(SoundScene::CellStage)) {
        const Pcm pcm = cache.Load(clip->name);
        if (clip->looped) {
            const double hum = Db(OverallRms(pcm)) + effect;
            EXPECT_GT(hum, loudestAverage) << clip->name << " is lost under the music";
            EXPECT_LT(hum, loudestBars) << clip->name << " drowns the music";
        } else {
            EXPECT_GT(Db(LoudestWindow(pcm, 0.1)) + effect, loudestBars + 6.0) << clip->name << " is lost in the music";
        }
    }
}

}  // namespace
