#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using Engine::ParticleSystem;
using Engine::Ref;

class ParticleSystemTest : public ::testing::Test {
protected:
    // A one-second burst whose particles live half a second; started by hand.
    ParticleSystem& NewBurst() {
        Ref<Engine::SceneObject> object = test.World().CreateObject("Sparks");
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
    test.Frames(20, 0.25f);
    EXPECT_TRUE(loop.IsPlaying());
    test.World().Time().SetTimeScale(0.0f);
    const float before = loop.PlayTime();
    test.Frames(3, 0.25f);
    EXPECT_EQ(loop.PlayTime(), before) << "a paused game pauses its particles";
}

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
