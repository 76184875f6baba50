/*
 * Drives one particle emitter by fixed frames or by direct simulation and checks how many
 * particles live, where they are and how they look. A shared fixture sets a steady rate of 10 per
 * second with no spread, so counts and positions can be worked out by hand. Tests either play the
 * emitter and step the engine, or call the simulate method, which advances the emitter without an
 * engine step. Settings are plain fields, changed before the run they apply to.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/particles/particle_emitter.h"

using namespace engine;

namespace {
// Frames of 0.1 s; an emitter with a 10 s lifetime, speed 1 along +z and no randomness.
class ParticlesTest : public ::testing::Test {
protected:
    ParticlesTest() : engine(EngineConfig{true, 0.1f, std::nullopt, 8}) {
        SceneObject& o = SceneObject::Create("Emitter");
        emitter = &o.AddComponent<ParticleEmitter>();
        emitter->Stop(ParticleEmitter::StopMode::Clear);
        emitter->startLifetime = 10;
        emitter->startSpeed = 1;
        emitter->coneAngle = 0;
        emitter->rateOverTime = 10;
    }
    Engine engine;
    ParticleEmitter* emitter;
};
}  // namespace

TEST_F(ParticlesTest, EmitsAtItsRateAndInBurstsUpToItsMaximum) {
    emitter->bursts = {{0.0f, 5}, {0.55f, 3}};
    emitter->Play();
    engine.Step();
    // One 0.1 s frame at rate 10 gives one particle on top of the burst at time 0.
    EXPECT_EQ(emitter->particleCount(), 5 + 1);
    engine.StepFrames(9);  // one second in all
    EXPECT_EQ(emitter->particleCount(), 5 + 3 + 10);
    // Another second would bring at least 10 more to the 18 alive, and with a 10 s lifetime none
    // die, so only the cap can hold the count at 20.
    emitter->maxParticles = 20;
    engine.StepFrames(10);
    EXPECT_EQ(emitter->particleCount(), 20);
}

TEST_F(ParticlesTest, StopEmittingLetsParticlesLiveOnWhileStopAndClearRemovesThem) {
    emitter->startLifetime = 1;
    emitter->Play();
    engine.StepFrames(5);
    const int count = emitter->particleCount();
    ASSERT_GT(count, 0);
    emitter->Stop();
    EXPECT_FALSE(emitter->isPlaying());
    EXPECT_TRUE(emitter->IsAlive());
    // At 0.7 s in all, even the oldest is within its 1 s lifetime; the ten frames after that
    // outlast the youngest.
    engine.StepFrames(2);
    EXPECT_EQ(emitter->particleCount(), count) << "no new ones, none dead yet";
    engine.StepFrames(10);
    EXPECT_EQ(emitter->particleCount(), 0);
    EXPECT_FALSE(emitter->IsAlive());

    emitter->Play();
    engine.StepFrames(3);
    emitter->Stop(ParticleEmitter::StopMode::Clear);
    EXPECT_EQ(emitter->particleCount(), 0);
    emitter->Play();
    engine.StepFrames(3);
    emitter->Clear();
    EXPECT_EQ(emitter->particleCount(), 0);
    EXPECT_TRUE(emitter->IsAlive()) << "clearing does not stop emitting";
}

TEST_F(ParticlesTest, SimulateRunsAheadAtOnce) {
    emitter->Simulate(2.0f);
    EXPECT_EQ(emitter->particleCount(), 20);
    EXPECT_FALSE(emitter->isPlaying()) << "simulating does not start the emitter";
    auto particles = emitter->GetParticles();
    // The oldest went out two seconds ago at speed 1, the youngest just now.
    EXPECT_NEAR(particles.front().position.z, 1.95f, 0.06f);
    EXPECT_NEAR(particles.back().position.z, 0.05f, 0.06f);
    EXPECT_NEAR(particles.front().remainingLifetime, 8.05f, 0.06f);
    // The false argument continues from the present state, so one more second adds 10 to the 20.
    // The default restarts, which is why 0.5 s then leaves just 5.
    emitter->Simulate(1.0f, false);
    EXPECT_EQ(emitter->particleCount(), 30);
    emitter->Simulate(0.5f);
    EXPECT_EQ(emitter->particleCount(), 5) << "restarting begins with no particles";
}

TEST_F(ParticlesTest, LiveParticlesShowTheirCurrentSizeAndColour) {
    emitter->startLifetime = 2;
    emitter->startSize = {0.5f, 1.5f};
    emitter->startColor = {Color(1, 0, 0, 0.8f), Color(0, 0, 1, 0.8f)};
    emitter->sizeOverLifetime = ParticleEmitter::Curve::Linear(1, 3);
    emitter->alphaOverLifetime = ParticleEmitter::Curve::Linear(1, 0);
    emitter->Simulate(1.0f);
    for (const auto& p : emitter->GetParticles()) {
        EXPECT_GE(p.startSize, 0.5f);
        EXPECT_LE(p.startSize, 1.5f);
        // Fraction of the lifetime used up. At 0.5 the size curve from 1 to 3 gives twice the
        // start size, and the alpha curve gives 0.8 × 0.5 = 0.4.
        const float life = 1 - p.remainingLifetime / p.startLifetime;
        EXPECT_NEAR(p.size, p.startSize * (1 + 2 * life), 1e-4f);
        EXPECT_NEAR(p.color.a, 0.8f * (1 - life), 1e-4f);
        EXPECT_NEAR(p.color.r + p.color.b, 1, 1e-4f) << "a colour between the two";
    }
    ParticleEmitter::Particle buffer[4];
    EXPECT_EQ(emitter->GetParticles(buffer), 4) << "reads no more than the buffer holds";
}

TEST_F(ParticlesTest, LocalParticlesMoveWithTheEmitterWorldParticlesStayBehind) {
    struct Case { ParticleEmitter::SimulationSpace space; float expectedX; };
    for (auto [space, expectedX] : {Case{ParticleEmitter::SimulationSpace::Local, 10}, Case{ParticleEmitter::SimulationSpace::World, 0}}) {
        emitter->transform().SetPosition({0, 0, 0});
        emitter->simulationSpace = space;
        emitter->Stop(ParticleEmitter::StopMode::Clear);
        emitter->Emit(1);
        // No step runs between emitting and moving, so any change in the reported x comes from the
        // simulation space alone.
        emitter->transform().SetPosition({10, 0, 0});
        EXPECT_NEAR(emitter->GetParticles().front().position.x, expectedX, 1e-4f);
        EXPECT_NEAR(emitter->bounds().center.x, expectedX, 1e-4f);
    }
}

TEST_F(ParticlesTest, OneCycleWithoutLoopingEndsTheEmitter) {
    emitter->looping = false;
    emitter->duration = 1;
    emitter->startLifetime = 0.5f;
    emitter->Play();
    // Emission ends with the 1 s cycle, but particles from its last half second still live, so the
    // emitter counts as alive until they are gone too.
    engine.StepFrames(10);
    EXPECT_TRUE(emitter->IsAlive());
    engine.StepFrames(10);
    EXPECT_FALSE(emitter->IsAlive());
    EXPECT_FALSE(emitter->isPlaying());
    EXPECT_EQ(emitter->particleCount(), 0);
}

TEST_F(ParticlesTest, SeedsMakeRunsRepeatAndCopiesDiffer) {
    emitter->coneAngle = 40;
    emitter->startSpeed = {0.5f, 2};
    emitter->randomSeed = 42;
    emitter->Simulate(1);
    auto first = emitter->GetParticles();
    emitter->Simulate(1);
    auto again = emitter->GetParticles();
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, again[i].position);

    // With seed 0 the copy and the original draw different velocities, where 42 repeated exactly.
    emitter->randomSeed = 0;
    auto& copy = Instantiate(*emitter);
    EXPECT_EQ(copy.particleCount(), emitter->particleCount()) << "a copy carries the live particles";
    copy.Simulate(1);
    emitter->Simulate(1);
    EXPECT_NE(copy.GetParticles().front().velocity, emitter->GetParticles().front().velocity);
}
