/*
 * Runs a LevelManager inside a test world and checks the events it raises, its state, its level
 * and the stored level after each call. EventRecorder turns events into text lines, so one list
 * comparison covers both their order and what a handler sees. Flows that are plain sequences of
 * calls are rows of FlowCase, played by one parameterised test. The later tests cover what a row
 * cannot hold: a handler that calls back into the manager, quitting, destruction, and a second
 * world opened on the same folder. Tests that play a level run one frame first, because that frame
 * initialises the manager and leaves it in NotPlaying.
 */
#include "engine/core/StoredSettings.h"
#include "engine/core/Time.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"
#include "game/level/StartingLevel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using State = LevelManager::LevelStateType;

namespace {

// Gives the states readable names for recorded lines and failure messages. There is no default
// case, so a value outside these five falls out of the switch and reads "?".
const char* StateName(State state) {
    switch (state) {
        case State::Playing: return "Playing";
        case State::Paused: return "Paused";
        case State::Won: return "Won";
        case State::Lost: return "Lost";
        case State::NotPlaying: return "NotPlaying";
    }
    return "?";
}

// Subscribes to all ten events and writes "<event>:<state>:<level>" as each is raised.
class EventRecorder {
public:
    // Records only from construction onwards, so where a test creates the recorder decides which
    // events it sees. The handlers capture this and are not unsubscribed here, so the recorder
    // must be alive whenever the manager raises an event.
    explicit EventRecorder(LevelManager& observed) : manager(observed) {
        Follow(observed.OnLevelInit, "OnLevelInit");
        Follow(observed.OnLevelAwake, "OnLevelAwake");
        Follow(observed.OnLevelStart, "OnLevelStart");
        Follow(observed.OnLevelPause, "OnLevelPause");
        Follow(observed.OnLevelResume, "OnLevelResume");
        Follow(observed.OnLevelWin, "OnLevelWin");
        Follow(observed.OnLevelLose, "OnLevelLose");
        Follow(observed.OnLevelComplete, "OnLevelComplete");
        Follow(observed.OnLevelChange, "OnLevelChange");
        Follow(observed.OnProgressChange, "OnProgressChange");
    }
    std::vector<std::string> Lines;

private:
    void Follow(Engine::Event<>& event, std::string name) {
        // The name is captured by value because the parameter is gone once Follow returns. State
        // and level are read when the event fires, not when it is subscribed to:
        // "OnLevelWin:Won:1" shows that the state has already changed to Won by the time the
        // handler runs.
        event.SubscribeLambda([this, name] {
            Lines.push_back(name + ":" + StateName(manager.LevelState()) + ":" + std::to_string(manager.Level()));
        });
    }
    LevelManager& manager;
};

class LevelManagerTest : public ::testing::Test {
protected:
    // Adds the component but runs no frame, so each test chooses when initialisation happens and
    // what is subscribed before it.
    LevelManagerTest() : manager(test.World().CreateObject("Managers")->AddComponent<LevelManager>()) {}
    Engine::StoredSettings& settings() { return test.World().Settings(); }

    // Declared before manager because members are built in declaration order and the initialiser
    // of manager uses this world.
    Testing::TestWorld test;
    Engine::Ref<LevelManager> manager;
};

// Separates what happens on creation from what waits for the first frame. The level must be in the
// store before AddComponent, as Level() is already 4 before any frame has run. The state reads
// Playing until the first frame sets NotPlaying, and OnLevelInit sees the new value.
TEST(LevelStartUpTest, CreationReadsTheStoredLevelAndTheFirstFrameSetsSixtyFramesPerSecondThenInitialises) {
    Testing::TestWorld test;
    test.World().Settings().SetInt("Level", 4);
    Engine::Ref<LevelManager> manager = test.World().CreateObject("Managers")->AddComponent<LevelManager>();
    EXPECT_EQ(manager->Level(), 4);
    EXPECT_EQ(manager->LevelState(), State::Playing);
    EventRecorder recorder(*manager);
    test.Frames(1);
    EXPECT_EQ(test.World().Time().TargetFrameRate(), 60);
    EXPECT_EQ(recorder.Lines, std::vector<std::string>{"OnLevelInit:NotPlaying:4"});
    test.Frames(5);
    EXPECT_EQ(recorder.Lines.size(), 1u);  // it never drives itself afterwards
}

using Step = std::function<void(LevelManager&)>;

// The steps wrap single calls so that a row can list them as data. None of them checks the state
// first, which lets rows also make calls that the manager ignores.
const Step Start = [](LevelManager& m) { m.StartLevel(); };
const Step Pause = [](LevelManager& m) { m.PauseLevel(); };
const Step Resume = [](LevelManager& m) { m.ResumeLevel(); };
const Step Win = [](LevelManager& m) { m.WinLevel(); };
const Step Lose = [](LevelManager& m) { m.LoseLevel(); };
const Step Complete = [](LevelManager& m) { m.CompleteLevel(); };
const Step Restart = [](LevelManager& m) { m.RestartLevel(); };
const Step NoAdvanceOnWin = [](LevelManager& m) { m.GoToNextLevelOnLevelWin = false; };
// With false the advance is only noted and takes effect when the level completes. With true the
// level changes at once, raising OnLevelChange but no OnLevelInit.
const Step NextLater = [](LevelManager& m) { m.GoToNextLevel(false); };
const Step NextNow = [](LevelManager& m) { m.GoToNextLevel(true); };
const Step Previous = [](LevelManager& m) { m.GoToPreviousLevelImmediate(); };
// Moves to a level and drops an advance that was waiting, so completing a win after LevelTo(5)
// stays at 5. The number is captured by value because the step runs long after this call has
// returned.
Step LevelTo(int level) {
    return [level](LevelManager& m) { m.GoToLevelImmediate(level); };
}
// Changes the level but keeps a waiting advance, so completing a win after WriteLevel(5) ends at
// 6.
Step WriteLevel(int level) {
    return [level](LevelManager& m) { m.SetLevel(level); };
}

// One row of the flow table. Before brings the manager to the starting point, Act is the part
// under test, and Events must match what Act raises exactly, so an empty list means that the calls
// are ignored or silent. Stored can use 0 for "same as Level" because levels start at 1.
struct FlowCase {
    const char* Name;
    std::vector<Step> Before;  // not recorded
    std::vector<Step> Act;
    std::vector<std::string> Events;
    State After;
    int Level;
    // The stored level when it runs ahead of Level: a win stores the next one at once.
    int Stored = 0;
};

// Takes the world and manager from the base fixture, so every row starts with a new pair and no
// stored level.
class LevelFlowTest : public LevelManagerTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(LevelFlowTest, RaisesTheEventsInOrderWithTheStateAndLevelEachHandlerSees) {
    const FlowCase& c = GetParam();
    test.Frames(1);  // start-up: NotPlaying at level 1
    for (const Step& step : c.Before) step(*manager);
    // Created after the Before steps so that their events stay out of the list.
    EventRecorder recorder(*manager);
    for (const Step& step : c.Act) step(*manager);
    EXPECT_EQ(recorder.Lines, c.Events);
    // Comparing names makes a failure print "Won" instead of a raw enum value. One side is a
    // std::string because two const char* operands would be compared as pointers, not as text.
    EXPECT_EQ(StateName(manager->LevelState()), std::string(StateName(c.After)));
    EXPECT_EQ(manager->Level(), c.Level);
    // The fallback of 1 serves rows that store nothing, which read as level 1. In the "Win" row
    // Level is 1 and Stored is 2, so this expects 2 while the line above expects 1.
    EXPECT_EQ(settings().GetInt("Level", 1), c.Stored != 0 ? c.Stored : c.Level);
}

// Completion raises OnLevelComplete with the old state and level, then sets NotPlaying, applies a
// waiting advance and raises OnLevelInit. Thus "CompleteAWin" records Won:1, then NotPlaying:2
// twice. A restart is a completion followed by a start, so restarting a won level 1 plays level 2.
// Start needs NotPlaying: after a pause it is ignored, and after a resume it is ignored until a
// completion, since resuming sets Playing.
INSTANTIATE_TEST_SUITE_P(
    Flow, LevelFlowTest,
    ::testing::Values(
        FlowCase{"Start", {}, {Start}, {"OnLevelAwake:NotPlaying:1", "OnLevelStart:NotPlaying:1"}, State::Playing, 1},
        FlowCase{"StartWhilePlayingIsIgnored", {Start}, {Start}, {}, State::Playing, 1},
        FlowCase{"Win", {Start}, {Win}, {"OnLevelWin:Won:1"}, State::Won, 1, 2},
        FlowCase{"WinOrLoseAfterAWinIsIgnored", {Start, Win}, {Win, Lose}, {}, State::Won, 1, 2},
        FlowCase{"WinWhileNotPlayingIsIgnored", {}, {Win, Lose}, {}, State::NotPlaying, 1},
        FlowCase{"WinWhilePausedIsIgnored", {Start, Pause}, {Win}, {}, State::Paused, 1},
        FlowCase{"Lose", {Start}, {Lose}, {"OnLevelLose:Lost:1"}, State::Lost, 1},
        FlowCase{"CompleteAWin",
                 {Start, Win},
                 {Complete},
                 {"OnLevelComplete:Won:1", "OnLevelChange:NotPlaying:2", "OnLevelInit:NotPlaying:2"},
                 State::NotPlaying,
                 2},
        FlowCase{"CompleteALoss",
                 {Start, Lose},
                 {Complete},
                 {"OnLevelComplete:Lost:1", "OnLevelInit:NotPlaying:1"},
                 State::NotPlaying,
                 1},
        FlowCase{"CompleteAWinWithoutAdvanceOnWin",
                 {NoAdvanceOnWin, Start, Win},
                 {Complete},
                 {"OnLevelComplete:Won:1", "OnLevelInit:NotPlaying:1"},
                 State::NotPlaying,
                 1},
        FlowCase{"AdvanceAskedForDuringPlay",
                 {NoAdvanceOnWin, Start, NextLater, Win},
                 {Complete},
                 {"OnLevelComplete:Won:1", "OnLevelChange:NotPlaying:2", "OnLevelInit:NotPlaying:2"},
                 State::NotPlaying,
                 2},
        FlowCase{"ALossClearsTheAdvance",
                 {Start, NextLater, Lose},
                 {Complete},
                 {"OnLevelComplete:Lost:1", "OnLevelInit:NotPlaying:1"},
                 State::NotPlaying,
                 1},
        FlowCase{"WritingTheLevelKeepsTheAdvance",
                 {Start, Win, WriteLevel(5)},
                 {Complete},
                 {"OnLevelComplete:Won:5", "OnLevelChange:NotPlaying:6", "OnLevelInit:NotPlaying:6"},
                 State::NotPlaying,
                 6},
        FlowCase{"GoingToALevelClearsTheAdvance",
                 {Start, Win, LevelTo(5)},
                 {Complete},
                 {"OnLevelComplete:Won:5", "OnLevelInit:NotPlaying:5"},
                 State::NotPlaying,
                 5},
        FlowCase{"RestartFromNotPlaying",
                 {},
                 {Restart},
                 {"OnLevelComplete:NotPlaying:1", "OnLevelInit:NotPlaying:1", "OnLevelAwake:NotPlaying:1",
                  "OnLevelStart:NotPlaying:1"},
                 State::Playing,
                 1},
        FlowCase{"RestartAWin",
                 {Start, Win},
                 {Restart},
                 {"OnLevelComplete:Won:1", "OnLevelChange:NotPlaying:2", "OnLevelInit:NotPlaying:2",
                  "OnLevelAwake:NotPlaying:2", "OnLevelStart:NotPlaying:2"},
                 State::Playing,
                 2},
        FlowCase{"PauseWhileNotPlayingBlocksStart",
                 {},
                 {Pause, Start},
                 {"OnLevelPause:NotPlaying:1"},
                 State::Paused,
                 1},
        FlowCase{"ResumeSetsPlayingAndStartWaitsForACompletion",
                 {Pause},
                 {Resume, Start, Complete, Start},
                 {"OnLevelResume:Paused:1", "OnLevelComplete:Playing:1", "OnLevelInit:NotPlaying:1",
                  "OnLevelAwake:NotPlaying:1", "OnLevelStart:NotPlaying:1"},
                 State::Playing,
                 1},
        FlowCase{"PreviousAtLevelOneChangesNothing", {}, {Previous}, {}, State::NotPlaying, 1},
        FlowCase{"PreviousLevel", {LevelTo(3)}, {Previous}, {"OnLevelChange:NotPlaying:2"}, State::NotPlaying, 2},
        FlowCase{"NextLevelNow", {}, {NextNow}, {"OnLevelChange:NotPlaying:2"}, State::NotPlaying, 2},
        FlowCase{"GoToLevelBelowOneIsIgnored", {}, {LevelTo(0), LevelTo(-4)}, {}, State::NotPlaying, 1},
        FlowCase{"GoToTheSameLevelStillAnnouncesIt",
                 {},
                 {LevelTo(1)},
                 {"OnLevelChange:NotPlaying:1"},
                 State::NotPlaying,
                 1}),
    [](const auto& test) { return std::string(test.param.Name); });

// The manager has to look for a waiting advance after raising OnLevelComplete, not before.
// GoToNextLevelOnLevelWin is off, so the win asks for no advance and only the handler can move the
// level from 1 to 2.
TEST_F(LevelManagerTest, AnOnLevelCompleteHandlerCanAskForTheAdvanceOfThisCompletion) {
    test.Frames(1);
    manager->GoToNextLevelOnLevelWin = false;
    manager->StartLevel();
    manager->WinLevel();
    manager->OnLevelComplete.SubscribeLambda([this] { manager->GoToNextLevel(false); });
    manager->CompleteLevel();
    EXPECT_EQ(manager->Level(), 2);
}

// SetLevelState skips the events but the written state still counts: WinLevel is accepted here
// without a StartLevel, because it finds Playing.
TEST_F(LevelManagerTest, WritingTheStateDirectlyRaisesNothing) {
    test.Frames(1);
    EventRecorder recorder(*manager);
    manager->SetLevelState(State::Playing);
    EXPECT_TRUE(recorder.Lines.empty());
    manager->WinLevel();
    EXPECT_EQ(recorder.Lines, std::vector<std::string>{"OnLevelWin:Won:1"});
}

// The manager and its tracker show the same progress, and both ways of writing it raise the
// manager's event. The write of 3.0 is cut to 1.0, and 0.25 is exact in binary, so plain equality
// is enough.
TEST_F(LevelManagerTest, ProgressGoesThroughTheTracker) {
    test.Frames(1);
    EventRecorder recorder(*manager);
    manager->UpdateProgress(0.25f);
    EXPECT_EQ(manager->LevelTracker().Progress(), 0.25f);
    manager->SetProgress(3.0f);
    EXPECT_EQ(manager->Progress(), 1.0f);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(recorder.Lines,
              (std::vector<std::string>{"OnProgressChange:NotPlaying:1", "OnProgressChange:NotPlaying:1"}));
}

// Quitting applies the advance that the win left waiting. The state stays Won and neither
// OnLevelComplete nor OnLevelInit is raised, so OnLevelChange is the only line.
TEST_F(LevelManagerTest, QuittingAfterAnUncompletedWinStoresTheNextLevel) {
    test.Frames(1);
    manager->StartLevel();
    manager->WinLevel();
    EventRecorder recorder(*manager);
    test.World().Quit();
    EXPECT_EQ(recorder.Lines, std::vector<std::string>{"OnLevelChange:Won:2"});
    EXPECT_EQ(settings().GetInt("Level"), 2);
}

TEST_F(LevelManagerTest, QuittingAfterALossStoresNothing) {
    test.Frames(1);
    manager->StartLevel();
    manager->LoseLevel();
    test.World().Quit();
    EXPECT_EQ(manager->Level(), 1);
    // HasKey is asked because GetInt with a fallback of 1 could not tell a missing key from a
    // stored level 1.
    EXPECT_FALSE(settings().HasKey("Level"));
}

// Its own quit step replaces the singleton's, so only destruction shuts it down.
TEST_F(LevelManagerTest, QuittingDoesNotShutTheManagerDownButDestroyingItDoes) {
    // ScoreManager is here for contrast: its record is marked as shutting down by the quit, while
    // that of LevelManager is not.
    test.World().CreateObject("Score")->AddComponent<ScoreManager>();
    // Held by reference so that the flag can still be read once the manager has been destroyed.
    auto& levelRecord = Varidezeroz::Core::EmbeddedSingleton<LevelManager>::Record(test.World());
    auto& scoreRecord = Varidezeroz::Core::EmbeddedSingleton<ScoreManager>::Record(test.World());
    test.World().Quit();
    EXPECT_FALSE(levelRecord.ShuttingDown);
    EXPECT_TRUE(scoreRecord.ShuttingDown);

    test.World().Destroy(manager->GetSceneObjectRef());
    // The frame comes before the checks, so they hold whether the object goes at once or during
    // that frame.
    test.Frames(1);
    EXPECT_TRUE(levelRecord.ShuttingDown);
    EXPECT_FALSE(LevelManager::Instance());
}

// Plays two launches over one folder. The win at level 1 makes the second launch start at 2, and
// the score of 15 returns as the best score, while the current score and the progress of 0.8 start
// again from zero.
TEST(LevelPersistenceTest, AWinThenQuitStartsTheNextLaunchAtTheNextLevel) {
    Testing::TemporaryFolder folder;
    {
        // The inner scope ends the first world before the second one opens the same folder, as two
        // launches of the game would.
        Testing::TestWorld first(folder.Path());
        Engine::Ref<LevelManager> manager = first.World().CreateObject("Managers")->AddComponent<LevelManager>();
        Engine::Ref<ScoreManager> score = manager->GetSceneObject().AddComponent<ScoreManager>();
        first.Frames(1);
        manager->StartLevel();
        score->SetScore(15);
        manager->UpdateProgress(0.8f);
        manager->WinLevel();
        first.World().Quit();
    }
    Testing::TestWorld second(folder.Path());
    Engine::Ref<LevelManager> manager = second.World().CreateObject("Managers")->AddComponent<LevelManager>();
    Engine::Ref<ScoreManager> score = manager->GetSceneObject().AddComponent<ScoreManager>();
    EventRecorder recorder(*manager);
    second.Frames(1);
    EXPECT_EQ(recorder.Lines, std::vector<std::string>{"OnLevelInit:NotPlaying:2"});
    EXPECT_EQ(manager->Progress(), 0.0f);
    EXPECT_EQ(score->Score(), 0);
    EXPECT_EQ(score->BestScore(), 15);
}

// The starting level must be set before the component is added, because the level is read on
// creation. Starting at 9, a win followed by a completion moves to 10 and stores 10, while a loss
// stays at 9 and leaves the key absent, which the empty optional stands for.
TEST(LevelPersistenceTest, ARunStartedAtAnotherLevelStoresOnlyWhereItAdvancesTo) {
    struct Case {
        const char* Name;
        bool Win;
        std::optional<int> Stored;  // after the run
    };
    for (const Case& c : {Case{"won", true, 10}, Case{"lost", false, std::nullopt}}) {
        Testing::TestWorld test;
        StartingLevel::Set(test.World(), 9);
        Engine::Ref<LevelManager> manager = test.World().CreateObject("Managers")->AddComponent<LevelManager>();
        EventRecorder recorder(*manager);
        test.Frames(1);
        manager->StartLevel();
        c.Win ? manager->WinLevel() : manager->LoseLevel();
        manager->CompleteLevel();
        test.World().Quit();
        const int level = c.Win ? 10 : 9;
        EXPECT_EQ(recorder.Lines.front(), "OnLevelInit:NotPlaying:9") << c.Name;
        // The last line comes from CompleteLevel. The quit adds none after it, because the
        // completion has already used up the advance.
        EXPECT_EQ(recorder.Lines.back(), "OnLevelInit:NotPlaying:" + std::to_string(level)) << c.Name;
        const Engine::StoredSettings& settings = test.World().Settings();
        EXPECT_EQ(settings.HasKey(LevelTracker::LEVEL_SETTINGS_KEY), c.Stored.has_value()) << c.Name;
        if (c.Stored) EXPECT_EQ(settings.GetInt(LevelTracker::LEVEL_SETTINGS_KEY), *c.Stored) << c.Name;
    }
}

}  // namespace
