/*
 * Sends level changes and finger strokes through a small test world and checks which hooks of the
 * game manager run, and in what order. The recording subclass appends a hook's name to one list;
 * the tests read and empty that list with Take, so a check covers what happened since the last
 * one. Level events come from direct calls on the level manager, input events from a scripted
 * finger that needs frames to be noticed. After a test, any logged error fails it too.
 */
#include "engine/core/LogLevel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/examples/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/InputPanel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Writes down which hook each event reached.
class RecordingGameManager : public Varidezeroz::Examples::GameManager {
public:
    std::vector<std::string> calls;

    void OnTap(Engine::Vector2) override { calls.push_back("OnTap"); }
    void OnInputStart(Engine::Vector2) override { calls.push_back("OnInputStart"); }
    void OnInputEnd(Engine::Vector2) override { calls.push_back("OnInputEnd"); }
    // A move without distance is left out. A finger that rests or lifts where it was pressed then
    // adds nothing, and the expected lists don't depend on how many frames a touch lasts.
    void OnInputMove(Engine::Vector2 delta) override {
        if (delta.x != 0 || delta.y != 0) calls.push_back("OnInputMove");
    }
    // Counted apart from the list, so position reports don't clutter the expected order. Take
    // leaves this count as it is.
    void OnInputMovePosition(Engine::Vector2) override { ++positions; }
    void OnSwipeLeft() override { calls.push_back("OnSwipeLeft"); }
    void OnSwipeRight() override { calls.push_back("OnSwipeRight"); }
    void OnSwipeUp() override { calls.push_back("OnSwipeUp"); }
    void OnSwipeDown() override { calls.push_back("OnSwipeDown"); }
    void OnLevelChange() override { calls.push_back("OnLevelChange"); }
    void OnProgressChange() override { calls.push_back("OnProgressChange"); }
    void OnLevelInit() override { calls.push_back("OnLevelInit"); }
    void OnLevelAwake() override { calls.push_back("OnLevelAwake"); }
    void OnLevelStart() override { calls.push_back("OnLevelStart"); }
    void OnLevelPause() override { calls.push_back("OnLevelPause"); }
    void OnLevelResume() override { calls.push_back("OnLevelResume"); }
    void OnLevelWin() override { calls.push_back("OnLevelWin"); }
    void OnLevelLose() override { calls.push_back("OnLevelLose"); }
    void OnLevelComplete() override { calls.push_back("OnLevelComplete"); }

    int positions = 0;
};

constexpr float DPI = 100.0f;

// A screen of 1080 x 1920 at 100 dots per inch with an open input panel over it, the input and
// level managers, a scripted finger, and the game manager under test.
class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        Engine::World& world = test.World();
        auto source = std::make_unique<Engine::ScriptedPointerSource>(DPI);
        // The plain pointer is taken before the move, because the service owns the source from
        // then on.
        script = source.get();
        Engine::InputService::Install(world).SetSource(std::move(source));
        Engine::UiSystem::Of(world).SetScreenSize({1080, 1920});
        Engine::SceneObject& canvas = *world.CreateObject("Canvas").Get();
        canvas.AddComponent<Engine::Canvas>();
        Engine::SceneObject& panelObject = *world.CreateObject("Input", &canvas.GetTransform()).Get();
        Engine::RectTransform& rect = *panelObject.AddComponent<Engine::RectTransform>().Get();
        // Anchors in opposite corners and no extra size stretch the panel over its whole canvas,
        // so the strokes below start on it.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        panelObject.AddComponent<InputPanel>()->Open();
        Engine::SceneObject& managers = *world.CreateObject("Managers").Get();
        managers.AddComponent<InputManager>();
        levels = managers.AddComponent<LevelManager>().Get();
        game = managers.AddComponent<RecordingGameManager>().Get();
        // This frame is the level manager's first and already records OnLevelInit. That is why
        // tests about other events begin by calling Take.
        test.Frames(1);
    }
    void TearDown() override {
        for (const Engine::LogEntry& entry : test.LogLines().Entries)
            EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Message;
    }

    double Now() { return test.World().Time().RealtimeSinceStartup(); }
    // Press at `from`, move to `to` over a frame, release there (inches).
    void Stroke(Engine::Vector2 from, Engine::Vector2 to) {
        // Inches times DPI give pixels: {5, 9} becomes {500, 900}. A frame after each step lets
        // press, move and release be seen one at a time, and reading Now again gives each its own
        // time.
        script->TouchDown(Now(), 0, from * DPI);
        test.Frames(1);
        script->TouchMove(Now(), 0, to * DPI);
        test.Frames(1);
        script->TouchUp(Now(), 0, to * DPI);
        test.Frames(1);
    }
    // Hands over the recorded names and leaves an empty list behind in one step.
    std::vector<std::string> Take() { return std::exchange(game->calls, {}); }

    Testing::TestWorld test;
    Engine::ScriptedPointerSource* script = nullptr;
    LevelManager* levels = nullptr;
    RecordingGameManager* game = nullptr;
};

TEST_F(GameManagerTest, EveryLevelEventReachesItsHook) {
    EXPECT_EQ(Take(), std::vector<std::string>{"OnLevelInit"}) << "the level manager's first frame";
    // No frame runs between these calls, so the hooks must be reached from within them.
    levels->StartLevel();
    levels->PauseLevel();
    levels->ResumeLevel();
    levels->SetProgress(0.5f);
    levels->WinLevel();
    levels->CompleteLevel();
    levels->StartLevel();
    levels->LoseLevel();
    // StartLevel gives two entries, awake then start. CompleteLevel gives three, complete, change
    // and init, which readies the next level for the second StartLevel.
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnLevelAwake", "OnLevelStart", "OnLevelPause", "OnLevelResume",
                                                "OnProgressChange", "OnLevelWin", "OnLevelComplete", "OnLevelChange",
                                                "OnLevelInit", "OnLevelAwake", "OnLevelStart", "OnLevelLose"}));
}

TEST_F(GameManagerTest, EveryInputEventReachesItsHook) {
    Take();
    // A drift of 0.05 by 0.02 inches is 5 by 2 pixels: enough to report a move, yet still a tap,
    // which is told after the end of the input.
    Stroke({5, 9}, {5.05f, 9.02f});
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnInputStart", "OnInputMove", "OnInputEnd", "OnTap"}));
    EXPECT_GT(game->positions, 0);

    const std::pair<Engine::Vector2, const char*> swipes[] = {
        {{1, 0}, "OnSwipeRight"}, {{-1, 0}, "OnSwipeLeft"}, {{0, 1}, "OnSwipeUp"}, {{0, -1}, "OnSwipeDown"}};
    for (const auto& [direction, hook] : swipes) {
        // One inch is 100 pixels, so the swipe to the right ends at {600, 900}, still on the
        // screen. The swipe is reported before the finger lifts, and no tap follows.
        Stroke({5, 9}, Engine::Vector2{5, 9} + direction);
        EXPECT_EQ(Take(), (std::vector<std::string>{"OnInputStart", "OnInputMove", hook, "OnInputEnd"})) << hook;
    }
}

TEST_F(GameManagerTest, DisabledItHearsNothingMore) {
    Take();
    game->SetEnabled(false);
    levels->StartLevel();
    levels->WinLevel();
    // With the manager enabled this stroke would record a start, a move, a swipe and an end.
    Stroke({5, 9}, {6, 9});
    EXPECT_TRUE(game->calls.empty());

    game->SetEnabled(true);
    // The level manager went on while the game manager was off, so the level is already won here.
    // The list below starts with the completion: events missed meanwhile are not delivered later.
    levels->CompleteLevel();
    // Pressed and released on one spot, the stroke has no distance to report, so OnInputMove is
    // absent below.
    Stroke({5, 9}, {5, 9});
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnLevelComplete", "OnLevelChange", "OnLevelInit", "OnInputStart",
                                                "OnInputEnd", "OnTap"}));
}

}  // namespace
