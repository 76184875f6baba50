/*
 * Plays keyframed clips on a scene object in a headless-style loop of fixed frames and checks
 * where the object stands afterwards. Tests change the player or its per-clip state first, then
 * step the engine, because the pose is written during a frame and not by Play. The first frame
 * after Play shows the clip's current time without advancing it, so n frames move a clip by n − 1
 * steps of 0.1 s. With the "move" clip, x in units is ten times the clip time in seconds, which
 * lets position and time check each other.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_player.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "tests/support/expect_near.h"

using namespace engine;

namespace {

// Frames of 0.1 s; a clip "move" of 1 s taking the object from x = 0 to x = 10.
class AnimationTest : public ::testing::Test {
protected:
    // The engine is built in the initializer list so that it exists before the body creates the
    // object. The fixture keeps plain pointers to the object and player and does not delete them.
    AnimationTest() : engine(EngineConfig{true, 0.1f, std::nullopt, 8}) {
        object = &SceneObject::Create("Animated");
        player = &object->AddComponent<AnimationPlayer>();
        move = AnimationClip::Create("move");
        move->AddPositionKey("", 0, {0, 0, 0});
        move->AddPositionKey("", 1, {10, 0, 0});
        player->AddClip(move);
    }
    float x() const { return object->transform().localPosition().x; }
    Engine engine;
    SceneObject* object;
    AnimationPlayer* player;
    std::shared_ptr<AnimationClip> move;
};
}  // namespace

TEST_F(AnimationTest, WrapModesAtTheEnd) {
    struct Case { AnimationWrap wrap; float xAfter; bool playing; float time; };
    // 1.2 s of playing a 1 s clip.
    for (auto [wrap, xAfter, playing, time] : {Case{AnimationWrap::Once, 10, false, 0}, Case{AnimationWrap::Loop, 2, true, 0.2f},
                                               Case{AnimationWrap::ClampForever, 10, true, 1}}) {
        // The cases share one player and one object. Stop rewinds the clip and the position is
        // cleared, so an x of 10 left by one case cannot satisfy the next.
        player->Stop();
        object->transform().SetLocalPosition({});
        player->GetState("move")->wrapMode = wrap;
        player->Play("move");
        engine.StepFrames(13);  // the first frame shows time 0, then twelve steps of 0.1 s
        // At 1.2 s, Once has stopped with the object left at the end pose and its time rewound to
        // 0. Loop has wrapped to 1.2 − 1 = 0.2 s, so x = 2. ClampForever holds time 1 and still
        // counts as playing.
        EXPECT_NEAR(x(), xAfter, 1e-3f) << static_cast<int>(wrap);
        EXPECT_EQ(player->IsPlaying("move"), playing) << static_cast<int>(wrap);
        EXPECT_NEAR(player->GetState("move")->time, time, 1e-4f) << static_cast<int>(wrap);
    }
}

TEST_F(AnimationTest, SampledInTheFrameUpdateAtEachClipsTimeAndSpeed) {
    player->Play("move");
    engine.Step();
    EXPECT_NEAR(x(), 0, 1e-5f) << "the first frame shows where the clip stands";
    engine.StepFrames(3);
    EXPECT_NEAR(x(), 3, 1e-4f);
    EXPECT_NEAR(player->GetState("move")->time, 0.3f, 1e-5f);
    // Speed scales the following step: 0.3 + 2 × 0.1 = 0.5 s, so x = 5.
    player->GetState("move")->speed = 2;
    engine.Step();
    EXPECT_NEAR(x(), 5, 1e-4f);
    Time::timeScale = 0;
    engine.StepFrames(3);
    // The time scale is static rather than part of the fixture's engine, so it is put back once
    // the paused frames have run.
    Time::timeScale = 1;
    EXPECT_NEAR(x(), 5, 1e-4f) << "a paused game holds its animations";
}

TEST_F(AnimationTest, NegativeSpeedPlaysBackwardFromTheEnd) {
    AnimationPlayer::State& s = *player->GetState("move");
    EXPECT_FLOAT_EQ(s.length(), 1);
    // The start time is set before Play, which begins from the time held in the state. The first
    // frame shows 1 s and three backward steps reach 0.7 s, so x = 7.
    s.time = s.length();
    s.speed = -1;
    player->Play("move");
    engine.StepFrames(4);
    EXPECT_NEAR(x(), 7, 1e-4f);
    engine.StepFrames(10);
    EXPECT_NEAR(x(), 0, 1e-4f) << "a clip played once backward ends at its start";
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(AnimationTest, ClipsMoveNamedDescendantsAndSkipMissingOnes) {
    // Key paths are relative to the player's object and joined by slashes, so the parent links
    // made here must match "Arm/Hand".
    SceneObject& arm = SceneObject::Create("Arm", &object->transform());
    SceneObject& hand = SceneObject::Create("Hand", &arm.transform());
    auto wave = AnimationClip::Create("wave", AnimationWrap::ClampForever);
    wave->AddEulerKey("Arm/Hand", 0, {0, 0, 0});
    wave->AddEulerKey("Arm/Hand", 1, {0, 90, 0});
    wave->AddScaleKey("Arm", 1, {2, 2, 2});
    // No child has this name. The key must neither fail the clip nor stop the other tracks from
    // being applied.
    wave->AddPositionKey("Arm/Missing", 0.5f, {1, 1, 1});
    player->AddClip(wave);
    player->Play("wave");
    engine.StepFrames(6);
    // Six frames are five steps, so the clip is at 0.5 s and halfway from 0 to 90 degrees.
    EXPECT_NEAR(Quaternion::Angle(hand.transform().localRotation(), Quaternion::Euler(0, 45, 0)), 0, 0.05f);
    ExpectNear(arm.transform().localScale(), {2, 2, 2});  // a single key holds throughout
    EXPECT_EQ(x(), 0) << "the clip has no keys for the object itself";
}

TEST_F(AnimationTest, PlayingStoppingAndTheDefaultClip) {
    auto idle = AnimationClip::Create("idle", AnimationWrap::Loop);
    idle->AddPositionKey("", 0, {0, 5, 0});
    idle->AddPositionKey("", 2, {0, 6, 0});
    // The second argument is the name the player files the clip under, so later calls use "rest"
    // and not "idle".
    player->AddClip(idle, "rest");
    EXPECT_EQ(player->defaultClip, "move") << "the first clip added is the default";
    EXPECT_FALSE(player->Play("nothing"));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(player->Play());
    EXPECT_TRUE(player->IsPlaying("move"));
    engine.StepFrames(3);
    EXPECT_TRUE(player->Play("rest"));
    EXPECT_FALSE(player->IsPlaying("move")) << "one clip plays at a time";
    EXPECT_NEAR(player->GetState("move")->time, 0.2f, 1e-5f) << "a clip stopped by another keeps its time";
    EXPECT_FLOAT_EQ(player->GetState("rest")->length(), 2);
    // Stop without a name also rewinds "move", which is no longer playing but still holds 0.2 s.
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->GetState("move")->time, 0) << "stop rewinds";

    SceneObject& other = SceneObject::Create("Auto");
    auto& autoPlayer = other.AddComponent<AnimationPlayer>();
    autoPlayer.AddClip(move);
    autoPlayer.playAutomatically = true;
    // The clip and the flag are set after the component is added, and one frame is enough to start
    // it without a Play call.
    engine.Step();
    EXPECT_TRUE(autoPlayer.isPlaying());
}
