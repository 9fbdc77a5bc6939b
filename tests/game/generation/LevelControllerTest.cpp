/*
 * Tests how the level controller turns events of the level manager into generated levels. The
 * fixture wires the manager, score, controller, provider, generator and collector in code, and the
 * first frame then generates the stored level. Completing a level makes the next one, or the same
 * one after a loss, at the ending of the old level. The old object lives until the frame ends, so
 * tests run a frame before they expect a single level.
 */
#include "engine/core/LogLevel.h"
#include "engine/core/Scene.h"
#include "engine/core/StoredSettings.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/LevelController.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/generation/LevelGenerator.h"
#include "game/generation/LevelObjects.h"
#include "game/generation/LevelProvider.h"
#include "game/generation/LevelSelectorAdapter.h"
#include "game/generation/TrackTemplates.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using GenerationTesting::EndingOf;

namespace {

// The level flow of a scene, built in code and loaded in one scope: level state
// machine, score and level controller on "Managers"; the level generation manager with
// its provider (levels "A", 50 long, and "B", 80 long), generator and collector on
// "Level Generation". The stored level number is 3.
class LevelControllerTest : public ::testing::Test {
protected:
    LevelControllerTest() {
        world().Settings().SetInt(LevelTracker::LEVEL_SETTINGS_KEY, 3);
        // The two templates are made before the load scope opens, while everything that takes part
        // in the level flow is created inside it.
        const Ref<SceneObject> levelA = GenerationTesting::MakePiece(world(), "A", 50);
        const Ref<SceneObject> levelB = GenerationTesting::MakePiece(world(), "B", 80);
        // Stays open to the end of the constructor, so all the wiring below, such as the levels
        // and the selector, is done within the scope.
        Engine::World::LoadScope scope(world());
        const Ref<SceneObject> managers = world().CreateObject("Managers");
        levelManager = managers->AddComponent<LevelManager>();
        scoreManager = managers->AddComponent<ScoreManager>();
        controller = managers->AddComponent<LevelController>();
        const Ref<SceneObject> generation = world().CreateObject("Level Generation");
        const Ref<LevelProvider> provider = generation->AddComponent<LevelProvider>();
        provider->SetLevels({levelA, levelB});
        // The provider gets only a reference, and the fixture keeps ownership. The adapter already
        // exists here because its member initialiser runs before the constructor's body.
        provider->SetSelector(Ref<LevelSelectorAdapter>(adapter.get()));
        generation->AddComponent<LevelGenerator>()->SetCollector(
            generation->AddComponent<Varidezeroz::Core::DefaultCollector>());
        generation->AddComponent<LevelGenerationManager>()->SetProvider(provider);
    }

    Engine::World& world() { return test.World(); }
    std::vector<Ref<LevelInfo>> LevelObjects() { return GenerationTesting::LevelObjects(test.World()); }
    // The count check records a failure but does not stop the test. With no level the result is an
    // empty Ref, so callers assert it before use, and with several it is the first one.
    Ref<SceneObject> OnlyLevelObject() {
        const std::vector<Ref<LevelInfo>> found = LevelObjects();
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? Ref<SceneObject>() : found[0]->GetSceneObjectRef();
    }

    Testing::TestWorld test;
    std::unique_ptr<LevelSelectorAdapter> adapter = std::make_unique<LevelSelectorAdapter>();
    Ref<LevelManager> levelManager;
    Ref<ScoreManager> scoreManager;
    Ref<LevelController> controller;
};

TEST_F(LevelControllerTest, StartUpResetsTheProgressAndGeneratesTheStoredLevel) {
    // Set to a value other than zero before the first frame, so the zero found afterwards proves a
    // reset and not just an untouched default.
    levelManager->SetProgress(0.7f);
    test.Frames(1);
    EXPECT_EQ(levelManager->Progress(), 0.0f);
    const Ref<SceneObject> level = OnlyLevelObject();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->GetComponent<LevelInfo>()->Level(), 3);
    // With A and B taking turns from level 1, odd levels get A and even ones B.
    EXPECT_EQ(level->GetName(), "A") << "level 3 of two templates";
    EXPECT_EQ(level->GetTransform().Position(), Vector3::Zero());
}

TEST_F(LevelControllerTest, CompletingAWonLevelPlacesTheNextAtItsEndingInTheSameFrame) {
    test.Frames(1);
    const Ref<SceneObject> won = OnlyLevelObject();
    // A score other than zero shows the difference between the outcomes: it is still 7 after a
    // win, but 0 after a loss in the next test.
    scoreManager->SetScore(7);
    levelManager->StartLevel();
    levelManager->WinLevel();
    levelManager->CompleteLevel();

    ASSERT_EQ(LevelObjects().size(), 2u) << "the old one stays until the frame ends";
    const Ref<SceneObject> next = LevelGenerationManager::Instance()->GetLevel(4);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetComponent<LevelInfo>()->Level(), 4);
    EXPECT_EQ(next->GetTransform().Position(), EndingOf(*won));
    // Level 3 is an A that begins at 0 and is 50 long, so its ending, and with it the start of
    // level 4, lies at z = 50.
    EXPECT_EQ(next->GetTransform().Position(), Vector3(0, 0, 50));
    EXPECT_EQ(scoreManager->Score(), 7);

    test.Frames(1);
    EXPECT_FALSE(won);
    EXPECT_TRUE(OnlyLevelObject() == next);
}

TEST_F(LevelControllerTest, CompletingALostLevelResetsTheScoreAndReplaysTheSameLevel) {
    test.Frames(1);
    const Ref<SceneObject> lost = OnlyLevelObject();
    scoreManager->SetScore(7);
    levelManager->StartLevel();
    levelManager->LoseLevel();
    levelManager->CompleteLevel();

    EXPECT_EQ(scoreManager->Score(), 0);
    test.Frames(1);
    EXPECT_FALSE(lost);
    const Ref<SceneObject> replay = OnlyLevelObject();
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->GetComponent<LevelInfo>()->Level(), 3);
    EXPECT_EQ(replay->GetName(), "A");
    // The replay keeps number and template but not the place: it begins at the ending of the lost
    // level, not back at 0.
    EXPECT_EQ(replay->GetTransform().Position(), Vector3(0, 0, 50));
}

TEST_F(LevelControllerTest, RestartClearsGeneratesAndStartsAtOnce) {
    test.Frames(1);
    levelManager->RestartLevel();
    // Checked before another frame runs and without a call to StartLevel, so the restart itself
    // must have put the level into play.
    EXPECT_EQ(levelManager->LevelState(), LevelManager::LevelStateType::Playing);
    test.Frames(1);
    const Ref<SceneObject> level = OnlyLevelObject();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->GetTransform().Position(), Vector3(0, 0, 50));
}

TEST_F(LevelControllerTest, LevelsFollowEachOtherAlongTheWorld) {
    test.Frames(1);
    // Starting from 0, the four passes put the new level at 50, 130, 180 and 260. The frame at the
    // end of each pass removes the finished level, so one remains for the next.
    for (int played = 0; played < 4; ++played) {
        levelManager->StartLevel();
        levelManager->WinLevel();
        levelManager->CompleteLevel();
        test.Frames(1);
    }
    // Levels 3..7 get A, B, A, B, A: the last one begins after 50 + 80 + 50 + 80.
    const Ref<SceneObject> level = OnlyLevelObject();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->GetComponent<LevelInfo>()->Level(), 7);
    EXPECT_EQ(level->GetTransform().Position(), Vector3(0, 0, 260));
}

TEST_F(LevelControllerTest, ADisabledControllerNoLongerFollowsTheLevelEvents) {
    test.Frames(1);
    const Ref<SceneObject> level = OnlyLevelObject();
    // Disabled only after the first frame, so the level was generated as usual and only the
    // reaction to later events is cut off.
    controller->SetEnabled(false);
    levelManager->CompleteLevel();
    test.Frames(1);
    // The same object must still be there, so the completion neither cleared the level nor
    // replaced it.
    EXPECT_TRUE(OnlyLevelObject() == level);
}

// Uses a world of its own, because the fixture always adds a LevelGenerationManager. The inner
// block closes the load scope before the first frame runs, and the problem is expected as a logged
// error, not as an exception that reaches the test.
TEST(LevelControllerWithoutGenerationTest, ALevelSetUpWithoutALevelGenerationManagerReportsIt) {
    Testing::TestWorld test;
    {
        Engine::World::LoadScope scope(test.World());
        const Ref<SceneObject> managers = test.World().CreateObject("Managers");
        managers->AddComponent<LevelManager>();
        managers->AddComponent<LevelController>();
    }
    test.Frames(1);
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Error, "Missing LevelGenerationManager"));
}

}  // namespace
