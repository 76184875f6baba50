// A creature's looped sounds: one per clip id, stopped one by one or all at its death.

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/core/transform.h"
#include "game/audio/audio_objects_holder.h"
#include "game/stage/cell/clip_id.h"

using gametest::AudioTest;
using gametest::MakeSoundtrack;
using Stage::Cell::ClipId;

// Clip ids index the soundtrack's sounds, so four clips are supplied although two are played. A
// repeated Play adds no entry and lends no second player.
TEST_F(AudioTest, AHolderPlaysOneLoopedSoundPerClipOnItsCreature) {
    controller->SetSoundtrack(MakeSoundtrack(SceneName::CellStage, 0, 1, {0.5f, 0.5f, 0.5f, 1.0f}));
    engine::SceneObject& creature = engine::SceneObject::Create("Creature");
    AudioObjectsHolder holder(creature.transform());

    holder.Play(ClipId::electro);
    holder.Play(ClipId::electro);
    holder.Play(ClipId::bubble);
    ASSERT_EQ(holder.audioObjects.size(), 2u);
    // Copied before Stop, which removes the entry from the map; the copy still reaches the player
    // afterwards.
    const AudioController::AudioObject electro = holder.audioObjects.at(ClipId::electro);
    EXPECT_EQ(electro.transform->parent(), &creature.transform());
    EXPECT_TRUE(electro.source->loop);
    EXPECT_EQ(electro.source->clip(), controller->soundtrack->sounds[ClipId::electro]);

    holder.Stop(ClipId::electro);
    holder.Stop(ClipId::electro);  // no longer recorded: nothing
    EXPECT_FALSE(electro.source->isPlaying());
    EXPECT_EQ(controller->queue.size(), 1u);

    // This Play takes the one idle player back out of the queue, so StopAll returns two. The two
    // seconds outlast the longest clip and its return delay, so a leftover timer would show as a
    // third entry.
    holder.Play(ClipId::electro);
    holder.StopAll();
    EXPECT_TRUE(holder.audioObjects.empty());
    EXPECT_EQ(controller->queue.size(), 2u);
    RunSeconds(2);
    EXPECT_EQ(controller->queue.size(), 2u) << "a stopped player came back twice";
}
