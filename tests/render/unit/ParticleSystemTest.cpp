/*
 * Runs particle systems through the application's frames and checks how many particles live,
 * whether the system still plays, and how particles move and fade. Time passes only through Step
 * and RunFrames, at 60 frames a second, so each test turns lifetimes into frame counts. A system
 * counts as playing while it emits or still has live particles, which is why stopping, clearing
 * and emitting by hand all affect isPlaying.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

using namespace Engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
    // A burst effect like the tray's match particles: not looping, not playing until told.
    ParticleSystem* MakeBurst(int count, float lifetime) {
        Entity* e = Entity::Create("Sparkles");
        // Inactive while the fields are set, so the system becomes active with its settings
        // complete, playOnAwake included.
        e->SetActive(false);
        auto* ps = e->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->loop = false;
        ps->duration = 0.5f;
        // No steady emission, so the burst at time 0 is the only source and counts are exact.
        ps->rateOverTime = 0;
        ps->bursts = {{0.0f, count}};
        ps->startLifetime = lifetime;
        e->SetActive(true);
        return ps;
    }
    Application app;
};

TEST_F(ParticleSystemTest, PlayFiresTheBurstAtOnceAndTheParticlesDieAfterTheirLifetime) {
    ParticleSystem* ps = MakeBurst(12, 0.5f);
    // A frame passes before Play to show that the system does not start by itself.
    app.Step();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12) << "a burst at time 0 shows in the frame Play is called";
    // One frame short of the lifetime: 29 / 60 = 0.483 s, so all twelve must still be there. The
    // next frame reaches 0.5 s and removes them together.
    app.RunFrames(29);  // 0.483 s
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(ps->isPlaying());
    app.RunFrames(1);  // 0.5 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying()) << "a finished, non-looping system with no particles left stops";
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 12) << "played again, it starts over";
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsLiveParticlesFinish) {
    Entity* e = Entity::Create("Trail");
    auto* ps = e->AddComponent<ParticleSystem>();  // plays on awake, looping, 10 a second
    ps->rateOverTime = 60;
    ps->startLifetime = 1.0f;
    app.RunFrames(30);
    // 60 a second for 30 frames makes 30; one more or less is allowed for where the first falls
    // within a frame. None has reached its lifetime of 1 s yet.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    int before = ps->particleCount();
    app.RunFrames(10);
    EXPECT_LT(ps->particleCount(), before + 1) << "nothing new is emitted";
    // With the 10 frames before, 70 frames or 1.17 s have passed since Stop, longer than the 1 s
    // even the youngest particle can live.
    app.RunFrames(60);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    app.RunFrames(10);
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ClearAndEmitWorkInAnyState) {
    ParticleSystem* ps = MakeBurst(5, 2.0f);
    // Emit needs no Play before it, and the live particles alone make the system count as playing
    // until Clear removes them.
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_TRUE(ps->isPlaying());
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->maxParticles = 4;
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 4) << "maxParticles caps the count";
}

TEST_F(ParticleSystemTest, ParticlesMoveFallAndFadeOverTheirLife) {
    ParticleSystem* ps = MakeBurst(1, 1.0f);
    ps->GetTransform()->SetPosition({10, 0, 0});
    ps->simulationSpace = ParticleSimulationSpace::World;
    // Without spread the whole start speed goes along z: 2 units a second for 30 frames, or 0.5 s,
    // gives z = 1.
    ps->shapeAngle = 0;  // straight along +z
    ps->startSpeed = 2;
    ps->gravityModifier = 1;
    ps->colorOverLifetime = true;
    ps->colorOverLifetimeStart = {1, 1, 1, 1};
    ps->colorOverLifetimeEnd = {1, 1, 1, 0};
    ps->Play();
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_FLOAT_EQ(ps->Particles()[0].position.x, 10.0f) << "world space starts at the emitter";
    app.RunFrames(30);
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.position.z, 1.0f, 0.01f);
    // Falling freely for 0.5 s at about 9.8 covers some 1.2 units, so -1 leaves room for how the
    // steps add up.
    EXPECT_LT(p.position.y, -1.0f) << "gravity pulls it down";
    // Half of the 1 s lifetime has passed, so alpha is halfway from 1 to 0.
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, PausedSystemsDoNotAdvance) {
    ParticleSystem* ps = MakeBurst(4, 0.2f);
    ps->Play();
    ps->Pause();
    // 30 frames are 0.5 s, well past the lifetime of 0.2 s, so the particles survive only because
    // their age stands still. After Play the same number of frames ends them.
    app.RunFrames(30);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Play();
    app.RunFrames(30);
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
