/*
 * Runs a ParticleSystem through chosen time steps and checks how many particles it holds, how they
 * move and when it stops. The tests set its fields, start it with Play or Emit and advance it with
 * Simulate; the last one lets engine frames do both. Time adds up over the calls, so each expected
 * count depends on the steps before it.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/random.h"
#include "platform/render/particle_system.h"
#include "platform/scene.h"

using namespace platform;

namespace {
class ParticlesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed gives the random directions the same sequence on each run.
        Random::Seed(7);
        SceneManager::Register("ParticleScene", [this] {
            auto* obj = GameObject::Create("sparks");
            obj->transform().localPosition = {2, 3, 0};
            ps = obj->AddComponent<ParticleSystem>();
        });
        SceneManager::LoadSceneNow("ParticleScene");
    }
    void TearDown() override { Engine::Shutdown(); }
    ParticleSystem* ps = nullptr;
};
}  // namespace

TEST_F(ParticlesTest, BurstsAndRateEmitOverTheDurationThenStop) {
    ps->duration = 1;
    ps->emissionRate = 10;
    ps->bursts = {{0, 5}, {0.5f, 3}};
    // Longer than the 1.75 seconds simulated, so no particle dies and the count equals the number
    // emitted.
    ps->startLifetimeMin = ps->startLifetimeMax = 5;
    ps->Play();
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), 5 + 2);  // first burst, 2.5 by rate
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 5 + 3 + 7);  // second burst, 7.5 by rate in all
    // This runs to 1.75 seconds, but the rate counts only up to the duration: 10 particles, not
    // 17.
    ps->Simulate(1.0f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5 + 3 + 10);
    EXPECT_TRUE(ps->isAlive());
}

TEST_F(ParticlesTest, ParticlesStartAtTheEmitterFlyInTheConeFallAndDie) {
    ps->startSpeedMin = ps->startSpeedMax = 2;
    ps->direction = 90;
    // The spread is the full angle, 10 degrees to each side of straight up.
    ps->spread = 20;
    ps->gravityModifier = 1;
    ps->startLifetimeMin = ps->startLifetimeMax = 1;
    ps->maxParticles = 30;
    ps->Emit(50);
    ASSERT_EQ(ps->particleCount(), 30);  // capped
    for (const auto& p : ps->particles()) {
        EXPECT_EQ(p.position, (Vector2{2, 3}));
        EXPECT_GT(p.velocity.y, 2 * std::cos(10 * kDeg2Rad) - 1e-4f);
        EXPECT_LE(std::fabs(p.velocity.x), 2 * std::sin(10 * kDeg2Rad) + 1e-4f);
    }
    ps->Simulate(0.5f);
    // The upward speed starts at 2 at most, so falling below -2 means losing over 4 in half a
    // second.
    for (const auto& p : ps->particles()) EXPECT_LT(p.velocity.y, 2.f - 4.f);  // gravity took over
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticlesTest, LoopingKeepsEmittingAndStopClears) {
    ps->loop = true;
    ps->duration = 0.5f;
    ps->bursts = {{0, 4}};
    ps->startLifetimeMin = ps->startLifetimeMax = 10;
    ps->Play();
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 4);
    // At 0.6 seconds the second cycle, begun at 0.5, has fired its burst again.
    ps->Simulate(0.5f);  // into the second cycle
    EXPECT_EQ(ps->particleCount(), 8);
    EXPECT_TRUE(ps->isPlaying());
    ps->Stop();
    // Cycles at 1.0 and 1.5 would have added 8 more had it not been stopped.
    ps->Simulate(1);
    EXPECT_EQ(ps->particleCount(), 8);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticlesTest, PlayOnAwakeStartsWithTheFrames) {
    SceneManager::Register("AutoScene", [this] {
        ps = GameObject::Create("auto")->AddComponent<ParticleSystem>();
        ps->playOnAwake = true;
        ps->emissionRate = 60;
        ps->duration = 10;
    });
    SceneManager::LoadSceneNow("AutoScene");
    for (int i = 0; i < 30; ++i) Engine::Frame(1 / 60.f);
    EXPECT_TRUE(ps->isPlaying());
    // 30 frames are half a second, about 30 particles at 60 per second; the tolerance absorbs the
    // start and rounding.
    EXPECT_NEAR(ps->particleCount(), 29, 2);
}
