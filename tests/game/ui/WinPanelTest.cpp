/*
 * Plays a level to its win and checks what the win panel then shows and does. Each test calls
 * Load, clicks the start panel and calls WinLevel in that order. Results are read back from label
 * texts, panel open states and the level state.
 */
#include "PanelSceneFixture.h"

#include "engine/core/World.h"

#include <vector>

namespace GameUiTesting {

namespace {

using WinPanelTest = PanelSceneFixture;

TEST_F(WinPanelTest, OpensOnAWinWithTheLevelTheScoreAndTheBareBestScore) {
    Load(7, 42);
    Start().OnClick();
    Scores().SetScore(30);
    Levels().WinLevel();

    EXPECT_TRUE(Win().IsOpenOrOpening());
    EXPECT_FALSE(Lose().IsOpenOrOpening());
    EXPECT_EQ(TextOf("Win/Level"), "Level 7");
    EXPECT_EQ(TextOf("Win/Score"), "30");
    EXPECT_EQ(TextOf("Win/Best"), "42");
}

TEST_F(WinPanelTest, ABestScoreBeatenInTheLevelIsShownAsItStandsAtTheWin) {
    Load(2, 10);
    Start().OnClick();
    Scores().SetScore(1234567);
    Levels().WinLevel();
    EXPECT_EQ(TextOf("Win/Score"), "1234567") << "no digit grouping";
    // The loaded best of 10 is already overtaken, so both labels show the new score.
    EXPECT_EQ(TextOf("Win/Best"), "1234567");
}

TEST_F(WinPanelTest, CloseCompletesTheLevelBeforeTheStartPanelOpensOnTheNextOne) {
    Load(7, 42);
    Start().OnClick();
    Levels().WinLevel();
    Frames(1);

    Win().OnCloseClick();

    // Comparing the whole list makes a second recorded opening fail, as well as one still at level
    // 7.
    EXPECT_EQ(startPanelOpenedAtLevel, std::vector<int>{8});
    EXPECT_EQ(Levels().LevelState(), LevelManager::LevelStateType::NotPlaying);
    EXPECT_TRUE(Start().IsOpenOrOpening());
    EXPECT_EQ(TextOf("Start/Best"), "Best: 42");
}

TEST_F(WinPanelTest, AWinAfterThePanelWasDestroyedOpensNothingAndCallsNoGonePanel) {
    Load();
    test.World().Destroy(Object("Win"));
    Frames(1);
    Start().OnClick();
    Levels().WinLevel();
    // Win() is not asked here, since its object was destroyed.
    EXPECT_EQ(Levels().LevelState(), LevelManager::LevelStateType::Won);
    EXPECT_FALSE(Lose().IsOpenOrOpening());
}

}  // namespace

}  // namespace GameUiTesting
