#include "InProcessGame.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelManager.h"
#include "game/ui/LosePanel.h"
#include "game/ui/ScorePanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/WinPanel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The game's own scene in this process, played by the autopilot: which of its panels are open
// at each moment of the level loop, and what their texts say.
namespace {

class ArcheryScenePanelsTest : public InProcessGame {
protected:
    template <class T>
    T& Panel() {
        return *Engine::UiSystem::Of(session->World()).Panels().Get<T>().Get();
    }
    static std::string TextOf(const Engine::Ref<Engine::Text>& text) { return text->GetText(); }
};

TEST_F(ArcheryScenePanelsTest, TheScorePanelShowsDuringPlayAndGivesWayToTheWinPanel) {
    Start(AutoplayMode::Play, 7);
    EXPECT_TRUE(Panel<StartPanel>().IsOpenOrOpening());
    EXPECT_FALSE(Panel<ScorePanel>().IsOpenOrOpening());

    ASSERT_TRUE(
        PlayUntil([&] { return LevelManager::Instance()->LevelState() == LevelManager::LevelStateType::Playing; }));
    ASSERT_TRUE(PlayUntil([&] { return !Panel<StartPanel>().IsOpenOrOpening(); }, 60));
    EXPECT_TRUE(Panel<ScorePanel>().IsOpenOrOpening());
    EXPECT_EQ(TextOf(Panel<ScorePanel>().BestScoreText), "Best: 0");
    // The score's rectangle hugs its one digit, no narrower than the fitter's least width (60 canvas
    // units, 30 pixels of the 540 wide screen), instead of the 400 units it was laid out with.
    const auto scoreRect = Engine::UiSystem::Of(session->World()).ScreenRect(*Panel<ScorePanel>().ScoreText);
    ASSERT_TRUE(scoreRect);
    EXPECT_GE(scoreRect->width, 30.0f - 0.01f);
    EXPECT_LT(scoreRect->width, 60.0f);

    ASSERT_TRUE(PlayUntil([&] { return Panel<WinPanel>().IsOpenOrOpening(); }));
    EXPECT_FALSE(Panel<ScorePanel>().IsOpenOrOpening());
    EXPECT_EQ(TextOf(Panel<WinPanel>().LevelText), "Level 7");

    // Continue: the start panel opens on the next level and the win panel is gone.
    ASSERT_TRUE(PlayUntil([&] { return Panel<StartPanel>().IsOpenOrOpening(); }));
    EXPECT_EQ(LevelManager::Instance()->Level(), 8);
    ASSERT_TRUE(PlayUntil([&] { return !Panel<WinPanel>().IsOpenOrOpening(); }, 60));
    EXPECT_FALSE(Panel<ScorePanel>().IsOpenOrOpening());
    session->Finish();
}

TEST_F(ArcheryScenePanelsTest, ALossOpensTheLosePanelInPlaceOfTheScorePanelAndRetriesTheSameLevel) {
    Start(AutoplayMode::Idle, 2);
    ASSERT_TRUE(PlayUntil([&] { return Panel<LosePanel>().IsOpenOrOpening(); }));
    EXPECT_FALSE(Panel<ScorePanel>().IsOpenOrOpening());
    EXPECT_EQ(TextOf(Panel<LosePanel>().LevelText), "Level 2");
    EXPECT_EQ(TextOf(Panel<LosePanel>().BestScoreText), "Best: 0");
    EXPECT_TRUE(Panel<LosePanel>().AmountCompleteRect->GetSceneObject().ActiveSelf());

    ASSERT_TRUE(PlayUntil([&] { return Panel<StartPanel>().IsOpenOrOpening(); }));
    EXPECT_EQ(LevelManager::Instance()->Level(), 2);
    session->Finish();
}

}  // namespace
