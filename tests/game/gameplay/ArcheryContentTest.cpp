#include "engine/content/ContentLibrary.h"
#include "engine/core/LogLevel.h"
#include "engine/core/LogSink.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelTracker.h"
#include "game/ui/StartPanel.h"
#include "game/ui/WinPanel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Engine::SceneObject;

namespace {

constexpr int LEVEL_COUNT = 12;

// The game's own content: project, the archery scene and its levels, in a world with the game's
// engine systems (real physics, tweens, input, ads), at the stored level the test chooses.
class ArcheryContent {
public:
    explicit ArcheryContent(int storedLevel) : content(test.World(), ARCHERY_CONTENT_DIR) {
        Engine::World& world = test.World();
        world.Settings().SetInt(LevelTracker::LEVEL_SETTINGS_KEY, storedLevel);
        content.LoadProject();
        Engine::UiSystem::Of(world).SetScreenSize({1080, 1920});
        scene = &content.LoadScene("scenes/archery.json");
    }

    Testing::TestWorld& Test() { return test; }
    LevelManager& Levels() { return *LevelManager::Instance().Get(); }
    SceneObject& Level() { return *LevelGenerationManager::Instance()->GetLevel().Get(); }
    // An object of the current level, e.g. "Player".
    SceneObject& InLevel(const std::string& path) {
        Engine::Transform* found = Level().GetTransform().Find(path);
        if (!found) throw std::invalid_argument("no object " + path + " in " + Level().GetName());
        return found->GetSceneObject();
    }
    // A button of the canvas, e.g. "Start/Tap To Play".
    Engine::Button& UiButton(const std::string& path) {
        for (SceneObject* root : scene->Roots())
            if (root->GetName() == "Canvas")
                if (Engine::Transform* found = root->GetTransform().Find(path))
                    return *found->GetSceneObject().GetComponent<Engine::Button>().Get();
        throw std::invalid_argument("no button Canvas/" + path);
    }
    template <class T>
    T& Panel() {
        return *Engine::UiSystem::Of(test.World()).Panels().Get<T>().Get();
    }
    void ExpectNoErrorLogged() {
        for (const Engine::LogEntry& entry : test.LogLines().Entries)
            EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Message;
    }

private:
    Testing::TestWorld test;
    Engine::ContentLibrary content;
    Engine::Scene* scene = nullptr;
};

class ArcheryLevelTest : public ::testing::TestWithParam<int> {};

// Every level loads with its runners and obstacles and plays five seconds without an error;
// the player has run off its start by then.
TEST_P(ArcheryLevelTest, LoadsStartsAndPlaysWithoutAnError) {
    const int level = GetParam();
    ArcheryContent game(level);
    game.Test().Frames(1);
    ASSERT_EQ(game.Level().GetName(), "Level " + std::to_string(level));
    const float startZ = game.InLevel("Player").GetTransform().Position().z;

    game.UiButton("Start/Tap To Play").OnClick.Raise();
    EXPECT_EQ(game.Levels().LevelState(), LevelManager::LevelStateType::Playing);
    game.Test().Frames(300);

    EXPECT_GT(game.InLevel("Player").GetTransform().Position().z, startZ + 10.0f);
    EXPECT_GT(game.InLevel("Bot Left").GetTransform().Position().z, startZ + 10.0f);
    EXPECT_GT(game.InLevel("Bot Right").GetTransform().Position().z, startZ + 10.0f);
    game.ExpectNoErrorLogged();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ArcheryLevelTest, ::testing::Range(1, LEVEL_COUNT + 1));

// The bots halt at their gates, shoot their own buttons and run on, while a player who never
// shoots stays at the first gate: the bots reach their finish and the level is lost.
TEST(ArcheryLevelOneTest, APlayerWhoNeverShootsLosesToTheBots) {
    ArcheryContent game(1);
    game.Test().Frames(1);
    const float gateZ = game.InLevel("Gate P 1").GetTransform().Position().z;
    game.UiButton("Start/Tap To Play").OnClick.Raise();
    for (int frame = 0; frame < 60 * 30 && game.Levels().LevelState() == LevelManager::LevelStateType::Playing; ++frame)
        game.Test().Frames(1);

    EXPECT_EQ(game.Levels().LevelState(), LevelManager::LevelStateType::Lost);
    EXPECT_LT(game.InLevel("Player").GetTransform().Position().z, gateZ) << "held by the closed gate";
    game.ExpectNoErrorLogged();
}

// The screens as the scene binds them: the start screen is open and its button starts the level;
// a win opens the win screen, whose button completes the level, closes it and opens the start
// screen on the next level.
TEST(ArcheryScreensTest, TheButtonsDriveTheLevelLoop) {
    ArcheryContent game(1);
    game.Test().Frames(1);
    EXPECT_TRUE(game.Panel<StartPanel>().IsOpenOrOpening());
    EXPECT_EQ(game.Levels().LevelState(), LevelManager::LevelStateType::NotPlaying);

    // The panels fade in and out over a quarter of a second; half a second sees each through.
    constexpr int PANEL_ANIMATION_FRAMES = 30;
    game.UiButton("Start/Tap To Play").OnClick.Raise();
    game.Test().Frames(PANEL_ANIMATION_FRAMES);
    EXPECT_FALSE(game.Panel<StartPanel>().IsOpenOrOpening());
    game.Levels().WinLevel();
    game.Test().Frames(1);
    EXPECT_TRUE(game.Panel<WinPanel>().IsOpenOrOpening());

    game.UiButton("Win/Continue").OnClick.Raise();
    game.Test().Frames(PANEL_ANIMATION_FRAMES);
    EXPECT_FALSE(game.Panel<WinPanel>().IsOpenOrOpening());
    EXPECT_TRUE(game.Panel<StartPanel>().IsOpenOrOpening());
    EXPECT_EQ(game.Levels().Level(), 2);
    EXPECT_EQ(game.Level().GetName(), "Level 2");
    game.ExpectNoErrorLogged();
}

}  // namespace
