/*
 * Tests how the score panel shows scores set on the score manager: formatted, at once or counted
 * up over time. Each test loads a scene with its own panel fields, sets scores through the manager
 * and reads the text elements back. Watch advances the frames and collects the texts seen, which
 * lets a test check the numbers on the way as well as the last one.
 */
#include "ErrorLog.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/level/ScoreManager.h"
#include "game/ui/ScorePanel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace GameUiTesting {

namespace {

// The score manager and an open score panel with its two texts, loaded from content; the panel's
// own fields as the test writes them.
class ScorePanelTest : public ::testing::Test {
protected:
    ScorePanelTest() : library(test.World(), folder.Path()) {}
    void TearDown() override { ExpectNoErrorLogged(test); }

    // The fields are spliced in after the panel's last member, so they must begin with a comma, as
    // in `, "TweenScore": false`. With none, the panel keeps its own defaults.
    void Load(const std::string& panelFields = "") {
        folder.Write("scenes/Score.json", R"({"objects": [
  {"name": "Managers", "components": [{"type": "ScoreManager"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Score", "components": [
       {"type": "RectTransform"},
       {"type": "ScorePanel", "StartOpened": true, "ScoreText": "Canvas/Score/Now", "BestScoreText": "Canvas/Score/Best")" +
                                              panelFields + R"(}],
     "children": [
       {"name": "Now", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "unset"}]},
       {"name": "Best", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "unset"}]}]}]}]})");
        const Engine::Scene& scene = library.LoadScene("scenes/Score.json");
        for (Engine::SceneObject* root : scene.Roots())
            if (root->GetName() == "Canvas") canvas = root;
        test.Frames(1);
    }
    // Load must have run, and the path must exist below the canvas: the result of Find is followed
    // directly.
    std::string TextOf(const std::string& path) const {
        return canvas->GetTransform().Find(path)->GetSceneObject().GetComponent<Engine::Text>()->GetText();
    }
    ScorePanel& Panel() const {
        return *canvas->GetTransform().Find("Score")->GetSceneObject().GetComponent<ScorePanel>().Get();
    }
    ScoreManager& Scores() const { return *ScoreManager::Instance().Get(); }
    // Frames of 1/60 s until `seconds` have passed, noting every score text shown on the way.
    std::set<std::string> Watch(float seconds) {
        std::set<std::string> shown;
        // Adding a half rounds to the nearest frame, so a float product just under a whole number
        // doesn't lose one: 0.3 s gives 18 frames and 0.1 s gives 6.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            test.Frames(1);
            shown.insert(TextOf("Score/Now"));
        }
        return shown;
    }

    Testing::TemporaryFolder folder;
    Testing::TestWorld test;
    Engine::ContentLibrary library;
    Engine::SceneObject* canvas = nullptr;
};

TEST_F(ScorePanelTest, TheDefaultFormatsShowTheNumbers) {
    Load(R"(, "TweenScore": false)");
    Scores().SetScore(5);
    Scores().SetBestScore(12);
    EXPECT_EQ(TextOf("Score/Now"), "5");
    EXPECT_EQ(TextOf("Score/Best"), "Best: 12");
}

// Just "{0}" is a placeholder: "{1}" and the lone "{" stay as written, and a format without a
// placeholder is shown unchanged.
TEST_F(ScorePanelTest, FormatsFromContentPutTheNumberInEveryPlaceholderAndNothingElse) {
    Load(R"(, "TweenScore": false, "ScoreTextFormat": "{0} / {0} pts {1} {", "BestScoreTextFormat": "Top")");
    Scores().SetScore(7);
    EXPECT_EQ(TextOf("Score/Now"), "7 / 7 pts {1} {");
    EXPECT_EQ(TextOf("Score/Best"), "Top");
}

TEST_F(ScorePanelTest, ANewScoreCountsUpToItOverTheTweenDuration) {
    Load(R"(, "TweenScore": true)");
    Scores().SetScore(10);
    // Longer than the 0.3 s count, so the first score has settled and the next count starts from
    // exactly 10.
    Watch(0.5f);
    ASSERT_EQ(TextOf("Score/Now"), "10");

    Scores().SetScore(20);
    const std::set<std::string> shown = Watch(0.3f);
    EXPECT_EQ(TextOf("Score/Now"), "20") << "ends on the new score after 0.3 s";
    EXPECT_GE(shown.size(), 4u) << "numbers between 10 and 20 are shown on the way";
    // The format is the default, a bare number, so stoi can read each text. A value outside 10 to
    // 20 would mean a restart from zero or an overshoot.
    for (const std::string& text : shown) {
        const int value = std::stoi(text);
        EXPECT_TRUE(value >= 10 && value <= 20) << text;
    }
}

TEST_F(ScorePanelTest, AScoreArrivingMidCountRestartsFromTheNumberShownThen) {
    Load();
    Scores().SetScore(10);
    Watch(0.5f);
    Scores().SetScore(20);
    // Six frames into an 18-frame count, so the number lies strictly between the two scores.
    Watch(0.1f);
    const int shownThen = Panel().Score();
    ASSERT_GT(shownThen, 10);
    ASSERT_LT(shownThen, 20);

    Scores().SetScore(30);
    test.Frames(1);
    EXPECT_GE(Panel().Score(), shownThen) << "no jump back to 10";
    EXPECT_LT(Panel().Score(), 30);
    // With the single frame above, these 10 frames make 11 of the 18 that a new count takes, so 30
    // isn't reached yet. The 9 frames after that bring the total to 20, past the end.
    Watch(1.0f / 6.0f);
    EXPECT_LT(Panel().Score(), 30) << "a further 0.3 s, not the rest of the first count";
    Watch(0.15f);
    EXPECT_EQ(TextOf("Score/Now"), "30");
}

// No frame runs between setting the score and reading the text, so the change has to happen within
// SetScore.
TEST_F(ScorePanelTest, WithoutTheTweenTheTextsJumpAtOnce) {
    Load(R"(, "TweenScore": false)");
    Scores().SetScore(40);
    EXPECT_EQ(TextOf("Score/Now"), "40");
}

}  // namespace

}  // namespace GameUiTesting
