// The catalogue of sounds and songs, and what every generated sound must be like: the right shape
// and length, audible, unclipped, mostly tone rather than noise, and clean at its ends or loop join.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "content/audio/fnv_hash.h"
#include "content/audio/sounds.h"
#include "content/audio/synth/song_recipes.h"
#include "content/audio/wav.h"
#include "sound_analysis.h"

namespace content {
namespace {

using testing::Brightness;
using testing::Channel;
using testing::ClippedShare;
using testing::QuietestWindow;
using testing::Rms;
using testing::TypicalStep;
using testing::ZeroCrossingRate;

std::uint64_t HashOf(const Pcm& pcm) {
    FnvHash h;
    h.Number(static_cast<std::uint64_t>(pcm.sampleRate)).Number(static_cast<std::uint64_t>(pcm.channels));
    for (std::int16_t s : pcm.samples) h.Number(static_cast<std::uint16_t>(s));
    return h.Value();
}

TEST(SoundsCatalogue, HoldsTheCellStageClipsByIdAndEnoughSongsForEveryScene) {
    std::vector<const SoundInfo*> clips = Sounds::Clips(SoundScene::CellStage);
    ASSERT_EQ(clips.size(), 4u);
    const char* byId[] = {"bubble", "playerEat", "enemyEat", "electro"};
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(clips[static_cast<std::size_t>(id)]->name, byId[id]);
        EXPECT_EQ(clips[static_cast<std::size_t>(id)]->clipId, id);
    }
    EXPECT_TRUE(Sounds::Find("electro")->looped) << "the electric hum plays in a loop on its creature";
    ASSERT_NE(Sounds::Find("click"), nullptr);
    EXPECT_EQ(Sounds::Find("click")->kind, SoundKind::Clip);

    struct Case { SoundScene scene; std::size_t atLeast; bool looped; };
    for (auto [scene, atLeast, looped] : {Case{SoundScene::Menu, 2, true}, Case{SoundScene::CreatureEditor, 2, true},
                                          Case{SoundScene::CellStage, 4, false}}) {
        std::vector<const SoundInfo*> songs = Sounds::Songs(scene);
        EXPECT_GE(songs.size(), atLeast) << static_cast<int>(scene);
        for (const SoundInfo* song : songs) EXPECT_EQ(song->looped, looped) << song->name;
    }

    std::set<std::string_view> names;
    for (const SoundInfo& s : Sounds::All()) EXPECT_TRUE(names.insert(s.name).second) << "duplicate " << s.name;
    EXPECT_EQ(Sounds::Find("noSuchSound"), nullptr);
    EXPECT_THROW(Sounds::Generate("noSuchSound"), UnknownSoundError);
}

// A looped song must end where its chord progression starts again, or its loop join would jump
// from the middle of the progression back to its first chord.
TEST(SoundsCatalogue, LoopedSongsHoldWholeRoundsOfTheirProgression) {
    for (const SoundInfo& s : Sounds::All()) {
        if (s.kind != SoundKind::Song) continue;
        const synth::SongRecipe* recipe = synth::FindSongRecipe(s.name);
        ASSERT_NE(recipe, nullptr) << s.name;
        EXPECT_EQ(recipe->loop, s.looped) << s.name;
        int round = static_cast<int>(recipe->progression.size()) * recipe->barsPerChord;
        if (s.looped) {
            EXPECT_EQ(recipe->TotalBars() % round, 0) << s.name;
        }
    }
}

TEST(SoundsCatalogue, VersionHashFollowsEveryRecipeField) {
    const synth::SongRecipe& base = synth::SongRecipes().front();
    std::uint64_t original = synth::HashRecipe(base);
    std::vector<synth::SongRecipe> changed(5, base);
    changed[0].bpm += 1;
    changed[1].progression.back() += 1;
    changed[2].sections.front().parts ^= synth::kBubbles;
    changed[3].mix[2].gain *= 0.5f;
    changed[4].reverb.damping += 0.1;
    for (std::size_t i = 0; i < changed.size(); ++i) EXPECT_NE(synth::HashRecipe(changed[i]), original) << i;
    EXPECT_EQ(synth::HashRecipe(synth::SongRecipes().front()), original);
}

TEST(SoundsGenerate, IsTheSameBytesEveryTime) {
    for (std::string_view name : {"bubble", "electro", "playerEat", "cellAbyss"}) {
        std::uint64_t first = HashOf(Sounds::Generate(name));
        EXPECT_EQ(HashOf(Sounds::Generate(name)), first) << name;
    }
    EXPECT_NE(HashOf(Sounds::Generate("playerEat")), HashOf(Sounds::Generate("enemyEat")));
}

// Every sound of the catalogue, written as the tool writes them and read back: the checks that
// stand in for listening.
TEST(SoundsGenerate, EverySoundIsWellFormedAudibleUnclippedAndCleanAtItsEnds) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("plankton-sounds-" + std::to_string(::getpid()));
    WriteAllSounds(dir);
    for (const SoundInfo& info : Sounds::All()) {
        SCOPED_TRACE(std::string(info.name));
        std::ifstream in(dir / (std::string(info.name) + ".wav"), std::ios::binary);
        ASSERT_TRUE(in) << "no file written";
        Pcm pcm = DecodeWav(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        bool song = info.kind == SoundKind::Song;
        EXPECT_EQ(pcm.channels, song ? 2 : 1) << "clips are mono so the world can place them";
        EXPECT_EQ(pcm.sampleRate, song ? 22050 : 44100);
        if (song) {
            EXPECT_GE(pcm.Seconds(), 60.0);
            EXPECT_LE(pcm.Seconds(), 120.0);
        } else {
            EXPECT_GE(pcm.Seconds(), 0.03);
            EXPECT_LE(pcm.Seconds(), 4.0);
        }
        EXPECT_LT(ClippedShare(pcm), 1e-4);
        for (int c = 0; c < pcm.channels; ++c) {
            std::vector<double> x = Channel(pcm, c);
            ASSERT_FALSE(x.empty());
            EXPECT_GT(Rms(x), 0.03) << "channel " << c;
            if (info.looped) {
                // Played in a loop, the step from the last sample to the first is no bigger than
                // the signal's ordinary steps.
                EXPECT_LE(std::abs(x.back() - x.front()), 4 * TypicalStep(x) + 1e-4) << "channel " << c;
            } else {
                EXPECT_LT(std::abs(x.front()), 0.01) << "channel " << c << " starts with a click";
                EXPECT_LT(std::abs(x.back()), 0.002) << "channel " << c << " ends with a click";
            }
            if (song) {
                // Mostly tones below about 1 kHz, rather than hiss (white noise would give 2,
                // and about 11,000 crossings a second).
                EXPECT_LT(Brightness(x), 0.08) << "channel " << c;
                EXPECT_LT(ZeroCrossingRate(x, pcm.sampleRate), 2000) << "channel " << c;
                // No section drops out: every few seconds of the bars (the ring-out of a song that
                // ends aside) carry sound.
                std::vector<double> bars(x.begin(), x.end() - (info.looped ? 0 : 10 * pcm.sampleRate));
                EXPECT_GT(QuietestWindow(bars, pcm.sampleRate, 4.0), 0.015) << "channel " << c;
            }
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace content
