/*
 * Plays a level up to its loss and checks what the lose panel then shows and what closing it leads
 * to. Each test loads the scene, starts the level with the start panel's click, sets score or
 * progress, and then loses the level; the values have to be set before the loss, as the panel is
 * filled when it opens.
 */
#include "PanelSceneFixture.h"

#include "engine/ui/Image.h"

#include <ostream>
#include <string>
#include <vector>

namespace GameUiTesting {

namespace {

using LosePanelTest = PanelSceneFixture;

TEST_F(LosePanelTest, OpensOnALossWithTheLevelTheScoreAndTheLabelledBestScore) {
    Load(7, 42);
    Start().OnClick();
    // Lower than the best score of 42, so the two texts must differ and the best one must stay.
    Scores().SetScore(12);
    Levels().LoseLevel();

    EXPECT_TRUE(Lose().IsOpenOrOpening());
    EXPECT_FALSE(Win().IsOpenOrOpening());
    EXPECT_EQ(TextOf("Lose/Level"), "Level 7");
    EXPECT_EQ(TextOf("Lose/Score"), "12");
    EXPECT_EQ(TextOf("Lose/Best"), "Best: 42");
}

struct CompletionCase {
    float progress;
    const char* text;
};

// Lets GoogleTest describe a failing case as, for example, "0.5 -> 50% Complete".
std::ostream& operator<<(std::ostream& out, const CompletionCase& c) { return out << c.progress << " -> " << c.text; }

class LosePanelCompletionTest : public PanelSceneFixture, public ::testing::WithParamInterface<CompletionCase> {};

// The percentage is truncated: only a whole level reads 100.
TEST_P(LosePanelCompletionTest, ShowsTheProgressAsATruncatedPercentageAndAsTheBar) {
    Load(1);
    Start().OnClick();
    Levels().SetProgress(GetParam().progress);
    Levels().LoseLevel();

    EXPECT_TRUE(Object("Lose/Complete").ActiveSelf());
    EXPECT_EQ(TextOf("Lose/Complete/Text"), GetParam().text);
    // The bar gets the progress itself, not the truncated percentage: 0.999 stays 0.999 beside a
    // text of 99%.
    EXPECT_FLOAT_EQ(Object("Lose/Complete/Fill").GetComponent<Engine::Image>()->FillAmount(), GetParam().progress);
}

// 0.999 and 0.016 tell truncation from rounding, which would give 100% and 2%.
INSTANTIATE_TEST_SUITE_P(Progress, LosePanelCompletionTest,
                         ::testing::Values(CompletionCase{0.999f, "99% Complete"},
                                           CompletionCase{1.0f, "100% Complete"}, CompletionCase{0.0f, "0% Complete"},
                                           CompletionCase{0.5f, "50% Complete"},
                                           CompletionCase{0.016f, "1% Complete"}));

TEST_F(LosePanelTest, WithoutTheCompletionBlockItIsHiddenAndItsTextAndBarAreLeftAlone) {
    // The last argument switches the completion block off.
    Load(1, 0, false);
    Start().OnClick();
    Levels().SetProgress(0.6f);
    Levels().LoseLevel();

    EXPECT_TRUE(Lose().IsOpenOrOpening());
    EXPECT_FALSE(Object("Lose/Complete").ActiveSelf());
    EXPECT_EQ(TextOf("Lose/Complete/Text"), "unset");
    // 0.25 differs from the progress of 0.6, so a write to the hidden bar would be noticed.
    EXPECT_FLOAT_EQ(Object("Lose/Complete/Fill").GetComponent<Engine::Image>()->FillAmount(), 0.25f);
    EXPECT_EQ(TextOf("Lose/Level"), "Level 1") << "the rest is filled all the same";
}

TEST_F(LosePanelTest, CloseCompletesTheLevelAndTheStartPanelOpensOnTheSameLevel) {
    Load(4);
    Start().OnClick();
    Levels().LoseLevel();
    Frames(1);

    Lose().OnCloseClick();

    // No frame runs after the close click, so the level's completion and the opening of the start
    // panel both happen within that call. The list has a single entry, so the panel opened just
    // once.
    EXPECT_EQ(startPanelOpenedAtLevel, std::vector<int>{4}) << "a lost level is played again";
    EXPECT_EQ(Levels().LevelState(), LevelManager::LevelStateType::NotPlaying);
    EXPECT_TRUE(Start().IsOpenOrOpening());
}

}  // namespace

}  // namespace GameUiTesting
