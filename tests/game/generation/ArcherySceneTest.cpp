/*
 * Runs the real archery scene from its content folder and follows the level flow from start-up to
 * the second level. The first frame generates the level for the stored number, and a win followed
 * by its completion adds the next one at the old ending. Both tests also require that no error was
 * logged.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Scene.h"
#include "engine/core/StoredSettings.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/generation/LevelObjects.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelTracker.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

// The real archery scene from the content folder, with the ads service it needs and
// level 2 stored from an earlier launch.
class ArcherySceneTest : public ::testing::Test {
protected:
    // The level number is stored before the scene loads, so it is already there when the first
    // frame reads it. The project comes before the scene because it defines what the scene refers
    // to.
    ArcherySceneTest() : content(test.World(), ARCHERY_CONTENT_DIR) {
        test.World().Settings().SetInt(LevelTracker::LEVEL_SETTINGS_KEY, 2);
        content.LoadProject();
        content.LoadScene("scenes/archery.json");
    }

    std::vector<Ref<LevelInfo>> LevelObjects() { return GenerationTesting::LevelObjects(test.World()); }
    static Vector3 EndingOf(const SceneObject& level) { return level.GetTransform().Find("Ending")->Position(); }

    Testing::TestWorld test;
    Engine::ContentLibrary content;
};

TEST_F(ArcherySceneTest, StartingGeneratesOneLevelObjectForTheStoredLevel) {
    test.Frames(1);
    const std::vector<Ref<LevelInfo>> levels = LevelObjects();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]->Level(), 2);
    EXPECT_EQ(levels[0]->GetSceneObject().GetName(), "Level 2") << "the list order";
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(ArcherySceneTest, AWinAndItsCompletionPlaceTheNextLevelAtThePreviousEnding) {
    test.Frames(1);
    const Ref<LevelManager> levelManager = LevelManager::Instance();
    // Held as a Ref, which turns false once the object is destroyed. That lets the test check
    // below that the old level is gone.
    const Ref<SceneObject> won = LevelObjects().at(0)->GetSceneObjectRef();
    levelManager->StartLevel();
    test.Frames(1);
    levelManager->WinLevel();
    levelManager->CompleteLevel();

    // Asks for level 3 by number, since two level objects exist until the next frame and an index
    // would depend on their order.
    const Ref<SceneObject> next = LevelGenerationManager::Instance()->GetLevel(3);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetName(), "Level 3");
    EXPECT_EQ(next->GetTransform().Position(), EndingOf(*won));
    EXPECT_EQ(LevelObjects().size(), 2u) << "the old one stays until the frame ends";

    test.Frames(1);
    EXPECT_FALSE(won);
    const std::vector<Ref<LevelInfo>> levels = LevelObjects();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]->Level(), 3);
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
