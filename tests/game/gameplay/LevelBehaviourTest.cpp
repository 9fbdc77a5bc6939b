/*
 * Checks that a level behaviour turns a level completion it was already present for into one
 * request to show an ad. CompleteOneLevel drives the manager through start, win and complete and
 * returns how far the ads counter grew, so the tests only compare that number. The frames run in
 * between let the world act on what was just created or destroyed.
 */
#include "game/gameplay/LevelBehaviour.h"

#include "engine/core/LogLevel.h"
#include "engine/services/backends/SimulatedInterstitialBackend.h"
#include "game/level/LevelManager.h"
#include "game/services/AdMobAdsManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// The level flow with the ads manager (frequency 1, loads finish at once) and a
// stand-in for the level controller: a completion clears the level object and the
// following OnLevelInit generates the next one, each with a level behaviour.
class LevelBehaviourTest : public ::testing::Test {
protected:
    LevelBehaviourTest() {
        backend = &test.AdNetwork();
        backend->SetLoadLatencySeconds(0);
        levelManager = test.World().CreateObject("LevelManager")->AddComponent<LevelManager>();
        ads = test.World().CreateObject("Ads")->AddComponent<AdMobAdsManager>();
        ads->SetAndroidSettings(PlatformSettings(1, "unit"));
        test.Frames(1);
    }

    void GenerateLevelsLikeTheController() {
        levelManager->OnLevelComplete.SubscribeLambda([this] {
            if (level) test.World().Destroy(level);
        });
        levelManager->OnLevelInit.SubscribeLambda([this] { level = NewLevel(); });
    }

    Engine::Ref<Engine::SceneObject> NewLevel() {
        auto object = test.World().CreateObject("Level");
        object->AddComponent<LevelBehaviour>();
        return object;
    }

    // Starts, loads, wins and completes a level; returns how many show requests
    // the completion made.
    int CompleteOneLevel() {
        levelManager->StartLevel();
        test.Frames(1);
        // Read after the start and its frame, so a request made by either does not count toward
        // the completion.
        const int before = ads->ShowedAdsCount();
        levelManager->WinLevel();
        levelManager->CompleteLevel();
        test.Frames(1);
        return ads->ShowedAdsCount() - before;
    }

    Testing::TestWorld test;
    Engine::SimulatedInterstitialBackend* backend = nullptr;
    Engine::Ref<LevelManager> levelManager;
    Engine::Ref<AdMobAdsManager> ads;
    Engine::Ref<Engine::SceneObject> level;
};

TEST_F(LevelBehaviourTest, EachCompletionRequestsExactlyOneShow) {
    GenerateLevelsLikeTheController();
    // The first level is made by hand so that the first completion already has a behaviour to hear
    // it.
    level = NewLevel();
    for (int completion = 1; completion <= 3; ++completion)
        EXPECT_EQ(CompleteOneLevel(), 1) << "completion " << completion;
    EXPECT_EQ(backend->Shown().size(), 3u);
}

TEST_F(LevelBehaviourTest, ABehaviourCreatedDuringTheCompletionDoesNotReactToIt) {
    levelManager->OnLevelComplete.SubscribeLambda([this] { NewLevel(); });
    // No behaviour exists when the first completion begins, and one is created during it, giving
    // 0. The second is heard by that one, while the behaviour it creates stays silent, giving 1
    // rather than 2.
    EXPECT_EQ(CompleteOneLevel(), 0);
    EXPECT_EQ(CompleteOneLevel(), 1) << "it follows the next completion";
}

TEST_F(LevelBehaviourTest, WithoutALevelBehaviourNothingIsRequested) { EXPECT_EQ(CompleteOneLevel(), 0); }

TEST_F(LevelBehaviourTest, DisablingAfterTheLevelManagerIsGoneIsSafe) {
    auto behaviour = NewLevel()->GetComponent<LevelBehaviour>();
    test.World().Destroy(levelManager->GetSceneObjectRef());
    // A frame passes before the behaviour is disabled, so disabling runs with the manager already
    // gone.
    test.Frames(1);

    EXPECT_NO_THROW(behaviour->SetEnabled(false));
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
