/*
 * Checks the particle system by stepping a test world by known amounts of time and comparing the
 * outcome with values worked out by hand. The first group follows playback: when a system counts
 * as playing, how often it was played and how far its play time has run. The second follows the
 * particles themselves: their birth, motion, death, colour and size. Both fixtures set a system up
 * on an inactive object and then activate it, so the order of those calls decides which settings
 * are in force when it goes live. Colour and size are also asked for directly with particles made
 * by hand, which needs no frames.
 */
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::ParticleSystem;
using Engine::Ref;

class ParticleSystemTest : public ::testing::Test {
protected:
    // A one-second burst whose particles live half a second; started by hand.
    ParticleSystem& NewBurst() {
        Ref<Engine::SceneObject> object = test.World().CreateObject("Sparks");
        // Adding the component to a live object would start it at once, before PlayOnAwake is
        // cleared. With the object inactive the settings are all in place when it goes live, and
        // the play count still stands at 0.
        object->SetActive(false);
        Ref<ParticleSystem> burst = object->AddComponent<ParticleSystem>();
        burst->PlayOnAwake = false;
        burst->Looping = false;
        burst->Duration = 1.0f;
        burst->StartLifetime = 0.5f;
        object->SetActive(true);
        return *burst;
    }
    Testing::TestWorld test;
};

// The play ends after the duration plus the lifetime, 1 + 0.5 = 1.5 s, when a particle born at the
// very end of the emission would have died. Five frames of 0.25 s reach 1.25 s, and the sixth
// reaches 1.5 s. Steps of 0.25 add up exactly in binary, so the end falls on that frame without
// rounding.
TEST_F(ParticleSystemTest, AOneShotPlaysUntilItsLastParticleHasDied) {
    ParticleSystem& burst = NewBurst();
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_EQ(burst.PlayCount(), 0);

    burst.Play();
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_EQ(burst.PlayCount(), 1);
    test.Frames(5, 0.25f);
    EXPECT_TRUE(burst.IsPlaying()) << "1.25 s of a 1.5 s life";
    EXPECT_FLOAT_EQ(burst.PlayTime(), 1.25f);
    test.Frames(1, 0.25f);
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_EQ(burst.PlayCount(), 1);
}

TEST_F(ParticleSystemTest, PlayingAgainRestartsAndCountsEveryPlay) {
    ParticleSystem& burst = NewBurst();
    burst.Play();
    // One second has passed when Play is called again. Had the time not gone back to 0, five more
    // frames would reach 2.25 s and the system would have stopped; restarted, it is at 1.25 s of
    // 1.5 s.
    test.Frames(4, 0.25f);
    burst.Play();
    EXPECT_EQ(burst.PlayTime(), 0.0f);
    EXPECT_EQ(burst.PlayCount(), 2);
    test.Frames(5, 0.25f);
    EXPECT_TRUE(burst.IsPlaying()) << "the second play runs its own 1.5 s";
    burst.Stop();
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_EQ(burst.PlayCount(), 2);
}

TEST_F(ParticleSystemTest, ALoopKeepsPlayingAndGameTimeDrivesIt) {
    ParticleSystem& loop = NewBurst();
    loop.Looping = true;
    loop.Play();
    // Twenty frames make 5 s, far past the 1.5 s at which the same system would end without
    // looping.
    test.Frames(20, 0.25f);
    EXPECT_TRUE(loop.IsPlaying());
    test.World().Time().SetTimeScale(0.0f);
    const float before = loop.PlayTime();
    test.Frames(3, 0.25f);
    // Compared exactly, because with a time scale of 0 the frames must add nothing at all to the
    // play time.
    EXPECT_EQ(loop.PlayTime(), before) << "a paused game pauses its particles";
}

// The settings stay at their defaults here. Adding the component to an active object counts as the
// first play, with no frame stepped, and switching the object off and on counts as the second.
TEST_F(ParticleSystemTest, PlayOnAwakePlaysEachTimeTheSystemGoesLive) {
    Ref<Engine::SceneObject> object = test.World().CreateObject("Confetti");
    Ref<ParticleSystem> confetti = object->AddComponent<ParticleSystem>();
    EXPECT_TRUE(confetti->IsPlaying());
    EXPECT_EQ(confetti->PlayCount(), 1);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(confetti->PlayCount(), 2);
}

}  // namespace

namespace {

// Gives a system at (1, 2, 3) that emits nothing by rate, so each test turns on just the emission
// it measures. It is already playing when returned; a BurstCount set before the first frame still
// takes effect in that frame.
class ParticleEmissionTest : public ::testing::Test {
protected:
    ParticleSystem& NewEmitter() {
        Ref<Engine::SceneObject> object = test.World().CreateObject("Emitter");
        object->GetTransform().SetPosition({1, 2, 3});
        object->SetActive(false);
        Ref<ParticleSystem> system = object->AddComponent<ParticleSystem>();
        system->EmissionRate = 0;
        system->StartLifetime = 1;
        system->StartSpeed = 2;
        object->SetActive(true);
        return *system;
    }
    Testing::TestWorld test{Testing::TestWorld::Systems::None};
};

// Directions differ from particle to particle, so speed and distance are checked instead of
// components. The particles are born in the first frame and have not moved by its end. Two frames
// of 0.25 s at speed 2 then carry them 1 unit, and two more of 0.3 s bring their age to 1.1 s,
// past the lifetime of 1 s.
TEST_F(ParticleEmissionTest, ABurstLeavesTheEmitterAtTheStartSpeedAndDiesAfterItsLifetime) {
    ParticleSystem& system = NewEmitter();
    system.BurstCount = 12;
    test.Frames(1, 0.1f);
    ASSERT_EQ(system.Particles().size(), 12u);
    for (const ParticleSystem::Particle& particle : system.Particles()) {
        EXPECT_NEAR(particle.Velocity.Magnitude(), 2, 1e-4f);
        EXPECT_NEAR(Engine::Vector3::Distance(particle.Position, {1, 2, 3}), 0, 1e-4f) << "born this frame";
    }
    test.Frames(2, 0.25f);
    for (const ParticleSystem::Particle& particle : system.Particles())
        EXPECT_NEAR(Engine::Vector3::Distance(particle.Position, {1, 2, 3}), 1, 1e-4f);
    test.Frames(2, 0.3f);
    EXPECT_TRUE(system.Particles().empty()) << "1.1 s after their birth";
}

TEST_F(ParticleEmissionTest, TheRateEmitsPerSecondUpToTheMaximumAndLoopingBurstsEachCycle) {
    ParticleSystem& system = NewEmitter();
    system.EmissionRate = 20;
    // A lifetime this long keeps any particle from dying during the test, so the count shows
    // emission alone: 20 after one second, then 25 instead of 40 because of the maximum.
    system.StartLifetime = 100;
    test.Frames(60, 1.0f / 60);
    EXPECT_EQ(system.Particles().size(), 20u);
    system.MaxParticles = 25;
    test.Frames(60, 1.0f / 60);
    EXPECT_EQ(system.Particles().size(), 25u);

    system.EmissionRate = 0;
    system.MaxParticles = 1000;
    system.Duration = 1;
    system.BurstCount = 5;
    // Play starts over and drops the 25 particles already there. The first burst gives 5, still
    // the count at 0.75 s; by 1.25 s the second cycle has begun at 1 s and added 5 more.
    system.Play();
    test.Frames(3, 0.25f);
    EXPECT_EQ(system.Particles().size(), 5u);
    test.Frames(2, 0.25f);
    EXPECT_EQ(system.Particles().size(), 10u) << "the second cycle's burst";
    system.Stop();
    EXPECT_TRUE(system.Particles().empty());
}

TEST_F(ParticleEmissionTest, GravityBendsThePathAndTheWorldsRandomSequenceIsLeftAlone) {
    ParticleSystem& system = NewEmitter();
    system.StartSpeed = 0;
    system.BurstCount = 3;
    system.GravityModifier = 0.5f;
    // The world's random state is compared before and after a burst, so adding an effect to a
    // scene cannot change the random numbers the game draws.
    const auto before = test.World().Random().GetState();
    test.Frames(1, 0.1f);
    test.Frames(1, 0.1f);
    EXPECT_EQ(test.World().Random().GetState(), before);
    // The particles are born at rest in the first frame, and gravity acts on them in the second
    // alone, hence one factor of 0.1 s and not two.
    const Engine::Vector3 fall = test.World().Project().Gravity * 0.5f * 0.1f;
    for (const ParticleSystem::Particle& particle : system.Particles()) {
        EXPECT_NEAR(particle.Velocity.y, fall.y, 1e-5f);
        EXPECT_LT(particle.Position.y, 2);
    }
}

TEST_F(ParticleEmissionTest, ColourRunsOverTheLifeAndBySpeed) {
    ParticleSystem& system = NewEmitter();
    system.StartColor = {1, 1, 1, 1};
    system.ColorOverLifetimeEnabled = true;
    system.ColorOverLifetime =
        Engine::Gradient({{Engine::Color::Red(), 0}, {Engine::Color::Blue(), 1}}, {{1, 0}, {0, 1}});
    ParticleSystem::Particle particle;
    particle.Lifetime = 2;
    particle.Age = 1;
    // Age 1 of lifetime 2 is the middle of both gradients: half red and half blue, with an alpha
    // of 0.5.
    const Engine::Color middle = system.ColorOf(particle);
    EXPECT_NEAR(middle.r, 0.5f, 1e-5f);
    EXPECT_NEAR(middle.b, 0.5f, 1e-5f);
    EXPECT_NEAR(middle.a, 0.5f, 1e-5f);
    system.ColorBySpeedEnabled = true;
    system.ColorBySpeedRange = {0, 4};
    system.ColorBySpeed =
        Engine::Gradient({{Engine::Color::Black(), 0}, {Engine::Color::White(), 1}}, {{1, 0}, {1, 1}});
    particle.Velocity = {0, 1, 0};
    // The two gradients multiply. Speed 1 in the range 0 to 4 gives a grey of 0.25, and with the
    // red of 0.5 from the lifetime gradient the result is 0.125.
    EXPECT_NEAR(system.ColorOf(particle).r, 0.5f * 0.25f, 1e-5f);
}

// Confetti: each particle spins about an axis of its own at the spin speed, takes one of the
// fixed gradient's colours, and grows by its size curve over its life.
TEST_F(ParticleEmissionTest, ParticlesSpinTakeAColourOfTheGradientAndGrowByTheCurve) {
    ParticleSystem& system = NewEmitter();
    system.BurstCount = 8;
    system.StartLifetime = 10;
    system.SpinSpeed = 90;
    system.RandomStartColorEnabled = true;
    system.RandomStartColor = Engine::Gradient({{Engine::Color::Red(), 0.5f}, {Engine::Color::Blue(), 1}},
                                               {{1, 0}, {1, 1}}, Engine::Gradient::Mode::Fixed);
    system.SizeOverLifetimeEnabled = true;
    system.SizeOverLifetime = Engine::AnimationCurve({{0, 1}, {1, 3}});
    test.Frames(1, 0.1f);
    ASSERT_EQ(system.Particles().size(), 8u);
    std::vector<Engine::Quaternion> before;
    int reds = 0, blues = 0;
    for (const ParticleSystem::Particle& particle : system.Particles()) {
        before.push_back(particle.Rotation);
        // A fixed gradient gives the colour of a key unblended, so exact comparison works, and any
        // mixed colour would leave the sum below 8.
        const Engine::Color color = system.ColorOf(particle);
        reds += color == Engine::Color::Red() ? 1 : 0;
        blues += color == Engine::Color::Blue() ? 1 : 0;
    }
    EXPECT_EQ(reds + blues, 8) << "only the gradient's own colours";
    EXPECT_GT(reds, 0);
    EXPECT_GT(blues, 0);
    // Five frames of 0.1 s at 90 degrees per second turn each particle by 45 degrees. Comparing by
    // index needs the particles to keep their order, and with a lifetime of 10 s none dies in
    // between.
    test.Frames(5, 0.1f);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(Engine::Quaternion::Angle(before[i], system.Particles()[i].Rotation), 45.0f, 0.05f);
    ParticleSystem::Particle halfway;
    halfway.Lifetime = 2;
    halfway.Age = 1;
    // Halfway through its life the curve from 1 to 3 gives 2, which multiplies the start size.
    EXPECT_NEAR(system.SizeOf(halfway), system.StartSize * 2, 1e-5f);
}

}  // namespace
