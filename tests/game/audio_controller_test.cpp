// The audio controller: per-scene shuffles, looped and chained songs on real time, muting, and
// the pool of effect players.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "audio_fixture.h"
#include "engine/core/transform.h"

using gametest::AudioTest;
using gametest::MakeSoundtrack;

// The engine must exist before the first draw, because the register draws from its generator. Five
// draws give a set of size 5 only if no id repeats. The fifth draw itself clears the flags and the
// count, not the start of the sixth, so both read zero between cycles.
TEST(AudioSongsRegister, EveryCycleIsAPermutationThenStartsOver) {
    engine::Engine engine;  // the shared generator
    AudioController::SongsRegister songs(5);
    for (int cycle = 0; cycle < 4; ++cycle) {
        std::set<int> drawn;
        for (int i = 0; i < 5; ++i) drawn.insert(songs.GetSongId());
        EXPECT_EQ(drawn.size(), 5u) << "cycle " << cycle;
        EXPECT_EQ(songs.playedSongsAmount, 0) << "cycle " << cycle;
        EXPECT_EQ(std::count(songs.played.begin(), songs.played.end(), true), 0);
    }
}

// The controller keeps a register for each scene. The menu draws once, the editor draws from its
// own register, and the menu draws again, so the menu's count is 2; a fresh register would show 1.
// With three songs, two draws cannot complete the cycle and reset the count.
TEST_F(AudioTest, ReturningToASceneContinuesItsShuffle) {
    const auto menu = MakeSoundtrack(SceneName::Menu, 3, 4);
    const auto editor = MakeSoundtrack(SceneName::CreatureEditor, 2, 4);
    controller->PlaySong(menu, true);
    const engine::AudioClip first = music().clip();
    controller->PlaySong(editor, true);
    // MakeSoundtrack puts the scene's number right after "song", so this ties the clip to
    // CreatureEditor and relies on its value being 1.
    EXPECT_EQ(music().clip().name().substr(0, 5), "song1");

    controller->PlaySong(menu, true);
    EXPECT_EQ(controller->songsRegisters[SceneName::Menu].playedSongsAmount, 2);
    EXPECT_NE(music().clip(), first) << "the menu's cycle started over instead of going on";
    EXPECT_TRUE(music().loop);
}

// A second soundtrack for the scene already set is ignored even when its contents differ: the
// first pointer stays, and the register keeps its 2 songs instead of growing to 5.
TEST_F(AudioTest, TheSameSceneKeepsItsSoundtrack) {
    const auto menu = MakeSoundtrack(SceneName::Menu, 2, 4);
    controller->SetSoundtrack(menu);
    controller->SetSoundtrack(MakeSoundtrack(SceneName::Menu, 5, 4));
    EXPECT_EQ(controller->soundtrack, menu);
    EXPECT_EQ(controller->songsRegister->amount, 2);
}

TEST_F(AudioTest, TheDrawnSongAlreadyPlayingGoesOnAndTheDrawCounts) {
    controller->PlaySong(MakeSoundtrack(SceneName::Menu, 3, 4), true);
    RunSeconds(1);
    const engine::AudioClip playing = music().clip();
    // Leave only the playing song undrawn in this cycle.
    AudioController::SongsRegister& songs = *controller->songsRegister;
    // Flags and songs share their index, so marking all but the playing song leaves the next draw
    // a single choice. The count is set to 2 to agree with the two true flags; the third draw then
    // completes the cycle of three and the count goes back to 0.
    for (int i = 0; i < 3; ++i) songs.played[i] = controller->soundtrack->songs[i] != playing;
    songs.playedSongsAmount = 2;

    controller->PlaySong(true);
    EXPECT_EQ(music().clip(), playing);
    EXPECT_FLOAT_EQ(music().time(), 1.0f) << "the song started over";
    EXPECT_EQ(songs.playedSongsAmount, 0) << "the draw did not complete the cycle";
}

TEST_F(AudioTest, TheShuffleChainsOnRealTimeWithoutRepeats) {
    engine::Time::timeScale = 0;  // the game's pause does not hold the music
    controller->PlaySong(MakeSoundtrack(SceneName::CellStage, 4, 1), false);
    std::set<std::string> cycle{music().clip().name()};
    for (int i = 0; i < 3; ++i) {
        // One second is eight frames and exactly one song long, so after each run the next song
        // must already have started. The first song and three chained ones make the four names
        // expected below.
        RunSeconds(1);
        EXPECT_TRUE(music().isPlaying()) << "song " << i + 1;
        EXPECT_FALSE(music().loop);
        cycle.insert(music().clip().name());
    }
    EXPECT_EQ(cycle.size(), 4u) << "a song repeated before every song had played";
}

// With one song every draw completes the cycle and picks the clip the source already holds, so a
// finished song must be started again rather than taken as still playing. In 5.5 s the one-second
// song plays five times and stands 0.5 s into the sixth.
TEST_F(AudioTest, AOneSongShuffleStartsItsSongAgainForever) {
    controller->PlaySong(MakeSoundtrack(SceneName::CellStage, 1, 1), false);
    RunSeconds(5.5f);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(music().time(), 0.5f);
}

// The switch comes halfway through a one-second song, while the chain is still waiting for its
// end. If that wait survived, it would replace the looped song 0.5 s later, well inside the three
// seconds run here.
TEST_F(AudioTest, ALoopedSongEndsTheLastScenesChain) {
    controller->PlaySong(MakeSoundtrack(SceneName::CellStage, 3, 1), false);
    RunSeconds(0.5f);
    controller->PlaySong(MakeSoundtrack(SceneName::CreatureEditor, 1, 2), true);
    const engine::AudioClip editorSong = music().clip();
    RunSeconds(3);
    EXPECT_EQ(music().clip(), editorSong);
    EXPECT_TRUE(music().loop);
    EXPECT_FALSE(controller->IsRoutineRunning(AudioController::playNextSong));
}

// Starting a song while muted must stay silent, yet unmuting has to restore the right mode: a
// looping source with no waiting routine for the menu, or an unlooped source with playNextSong
// running for the cell stage. Each pass ends unmuted, so the next one starts from the same state.
TEST_F(AudioTest, UnmutingResumesTheScenesWayOfPlaying) {
    struct Case {
        SceneName scene;
        bool loop;
    };
    for (auto [scene, loop] : {Case{SceneName::CellStage, false}, Case{SceneName::Menu, true}}) {
        controller->PlaySong(MakeSoundtrack(scene, 3, 2), loop);
        controller->MuteMusic();
        EXPECT_FALSE(music().isPlaying());
        controller->PlaySong(loop);
        EXPECT_FALSE(music().isPlaying()) << "muted music played";

        controller->UnmuteMusic();
        EXPECT_TRUE(music().isPlaying());
        EXPECT_EQ(music().loop, loop) << static_cast<int>(scene);
        EXPECT_EQ(controller->IsRoutineRunning(AudioController::playNextSong), !loop) << static_cast<int>(scene);
    }
}

// An empty song list has no id to draw, so looping and chaining must both leave the source idle.
// The extra second gives a waiting chain time to show itself.
TEST_F(AudioTest, ASoundtrackWithoutSongsPlaysNoMusic) {
    controller->PlaySong(MakeSoundtrack(SceneName::Menu, 0, 1), true);
    EXPECT_FALSE(music().isPlaying());
    controller->PlaySong(MakeSoundtrack(SceneName::CellStage, 0, 1), false);
    RunSeconds(1);
    EXPECT_FALSE(music().isPlaying());
}

// A lent player is out of the queue, so the second sound cannot cut off the first. Both timers run
// out after 0.5 s of clip and 0.25 s of delay, and the queue hands out its front first, so the
// player lent first is also reused first.
TEST_F(AudioTest, TwoSoundsOfOneClipUseTwoPlayersThatBothComeBack) {
    controller->SetSoundtrack(MakeSoundtrack(SceneName::CellStage, 0, 1, {0.5f}));
    AudioController::AudioObject a = controller->PlaySound(0, engine::Vector3{1, 0, 0});
    AudioController::AudioObject b = controller->PlaySound(0, engine::Vector3{-1, 0, 0});
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.source->isPlaying() && b.source->isPlaying());
    EXPECT_FLOAT_EQ(a.transform->position().x, 1);
    EXPECT_TRUE(controller->queue.empty());

    engine::Time::timeScale = 0;  // the players come back on real time
    RunSeconds(0.75f);  // the clip's length and the return delay
    ASSERT_EQ(controller->queue.size(), 2u);
    EXPECT_EQ(controller->queue.front(), a);
    EXPECT_EQ(controller->PlaySound(0, false), a) << "the oldest idle player is not the one taken";
}

TEST_F(AudioTest, AMutedSoundHoldsASilentPlayerForItsLength) {
    controller->SetSoundtrack(MakeSoundtrack(SceneName::CellStage, 0, 1, {0.5f}));
    controller->MuteSound();
    AudioController::AudioObject player = controller->PlaySound(0, false);
    EXPECT_FALSE(player.source->isPlaying());
    // The clip's length has passed but not the return delay, so the silent player is still out;
    // the next 0.25 s brings it back.
    RunSeconds(0.5f);
    EXPECT_TRUE(controller->queue.empty());
    RunSeconds(0.25f);
    EXPECT_EQ(controller->queue.size(), 1u);

    AudioController::AudioObject loud = controller->PlaySound(0, false);
    EXPECT_FALSE(loud.source->isPlaying()) << "still muted";
    controller->UnmuteSound();
    // The player in `loud` is still lent, so this sound gets another one; unmuting is checked on a
    // new sound, not on one begun while muted.
    EXPECT_TRUE(controller->PlaySound(0, false).source->isPlaying());
}

// The first timer would end at 1.25 s, but the player is stopped and lent again at 0.25 s. The
// check at 1.75 s is past that old end, while the three-second clip still plays. The second use is
// due back at 3.5 s, before the last check at 3.75 s.
TEST_F(AudioTest, APlayerStoppedEarlyAndLentAgainIsNotTakenBackByItsFirstTimer) {
    controller->SetSoundtrack(MakeSoundtrack(SceneName::CellStage, 0, 1, {1.0f, 3.0f}));
    AudioController::AudioObject first = controller->PlaySound(0, false);
    RunSeconds(0.25f);
    controller->StopSound(first);
    EXPECT_FALSE(first.source->isPlaying());
    ASSERT_EQ(controller->queue.size(), 1u);
    controller->StopSound(first);  // stopping twice returns it once
    ASSERT_EQ(controller->queue.size(), 1u);

    AudioController::AudioObject second = controller->PlaySound(1, false);
    // The rest only means something if the same player is lent twice, hence the assertion.
    ASSERT_EQ(second, first);
    RunSeconds(1.5f);  // past the first use's return time
    EXPECT_TRUE(second.source->isPlaying());
    EXPECT_TRUE(controller->queue.empty()) << "the player was returned while it played";
    RunSeconds(2);
    EXPECT_EQ(controller->queue.size(), 1u);
}

// A looped sound has no return timer: after 2 s, four lengths of its clip, the player is still
// out, and StopSound alone brings it back.
TEST_F(AudioTest, ALoopedAttachedSoundFollowsItsParentAndComesBackOnlyWhenStopped) {
    controller->SetSoundtrack(MakeSoundtrack(SceneName::CellStage, 0, 1, {0.5f}));
    engine::SceneObject& creature = engine::SceneObject::Create("Creature");
    creature.transform().SetPosition({4, 0, 2});
    AudioController::AudioObject hum = controller->PlaySound(0, creature.transform(), true);
    EXPECT_EQ(hum.transform->parent(), &creature.transform());
    EXPECT_FLOAT_EQ(hum.transform->position().z, 2);
    RunSeconds(2);
    EXPECT_TRUE(hum.source->isPlaying());
    EXPECT_TRUE(controller->queue.empty());

    controller->StopSound(hum);
    EXPECT_FALSE(hum.source->isPlaying());
    // A returned player has to move back under the controller, or destroying the creature would
    // destroy a player that waits in the queue.
    EXPECT_EQ(hum.transform->parent(), &controller->transform());
    EXPECT_EQ(controller->queue.size(), 1u);
}

// The player is a child of the bubble and dies with it while its return timer is pending. The
// timer falls due at 0.75 s, inside the second run here, and must not queue a dead player.
TEST_F(AudioTest, APlayerDestroyedWithItsParentNeverComesBack) {
    controller->SetSoundtrack(MakeSoundtrack(SceneName::CellStage, 0, 1, {0.5f}));
    engine::SceneObject& bubble = engine::SceneObject::Create("Bubble");
    AudioController::AudioObject pop = controller->PlaySound(0, bubble.transform(), false);
    engine::Destroy(bubble);
    RunSeconds(1);
    EXPECT_FALSE(pop.Exists());
    EXPECT_TRUE(controller->queue.empty());
    controller->StopSound(pop);  // harmless
    EXPECT_TRUE(controller->PlaySound(0, false).Exists()) << "a new player is made";
}
