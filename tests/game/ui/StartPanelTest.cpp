/*
 * Tests the start panel in the loaded panel scene: open with the stored best score while the level
 * waits, closed by a click that starts the level, and reporting a missing text reference by name.
 */
#include "PanelSceneFixture.h"

#include <exception>
#include <string>
#include <vector>

namespace GameUiTesting {

namespace {

using StartPanelTest = PanelSceneFixture;

TEST_F(StartPanelTest, IsOpenAtStartWithTheBestScoreWhileTheLevelWaits) {
    Load(3, 42);
    EXPECT_TRUE(Start().IsOpenOrOpening());
    EXPECT_EQ(TextOf("Start/Best"), "Best: 42");
    EXPECT_EQ(Levels().LevelState(), LevelManager::LevelStateType::NotPlaying);
    EXPECT_FALSE(Win().IsOpenOrOpening());
    EXPECT_FALSE(Lose().IsOpenOrOpening());
}

TEST_F(StartPanelTest, ClickClosesThePanelAndStartsTheLevel) {
    Load();
    std::vector<std::string> events;
    // Records the panel's state at the moment of the event, so a panel still open would show up as
    // "awake, open".
    Levels().OnLevelAwake.SubscribeLambda(
        [&] { events.push_back(Start().IsOpenOrOpening() ? "awake, open" : "awake"); });
    Levels().OnLevelStart.SubscribeLambda([&] { events.push_back("start"); });

    Start().OnClick();

    EXPECT_EQ(events, (std::vector<std::string>{"awake", "start"})) << "closed before the level starts";
    EXPECT_EQ(Levels().LevelState(), LevelManager::LevelStateType::Playing);
    Frames(1);
    EXPECT_FALSE(Start().IsOpenOrOpening());
}

TEST_F(StartPanelTest, AMissingTextIsNamedWhenTheLayoutIsFilled) {
    Load(1, 5);
    Start().BestScoreText = {};
    try {
        // Called directly so that the exception reaches the test; one thrown in a hook would just
        // be logged.
        Start().UpdateLayout();
        FAIL() << "a missing text must be reported";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("BestScoreText"), std::string::npos) << error.what();
    }
}

}  // namespace

}  // namespace GameUiTesting
