/*
 * Checks that the score manager takes over a stored best score, raises it along with the running
 * score and never lets it drop. Create builds the manager, the tests drive SetScore or
 * SetBestScore, and results are read from the getters and the world's settings. Subscribed
 * handlers append to the journal, which also shows the order they ran in.
 */
#include "engine/core/StoredSettings.h"
#include "game/level/ScoreManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class ScoreManagerTest : public ::testing::Test {
protected:
    // Created inside a load scope so handlers can be attached before its creation step.
    Engine::Ref<ScoreManager> Create(const std::function<void(ScoreManager&)>& beforeCreation = {}) {
        // The creation step waits until this scope ends at the return, so the callback has to run
        // before that; a handler added later misses the announcement of the stored score.
        Engine::World::LoadScope load(test.World());
        Engine::Ref<ScoreManager> manager = test.World().CreateObject("Managers")->AddComponent<ScoreManager>();
        if (beforeCreation) beforeCreation(*manager);
        return manager;
    }
    Engine::StoredSettings& settings() { return test.World().Settings(); }

    Testing::TestWorld test;
    std::vector<std::string> journal;
};

TEST_F(ScoreManagerTest, AFreshInstallWritesNothingUntilTheScoreFirstExceedsZero) {
    Engine::Ref<ScoreManager> manager = Create();
    EXPECT_EQ(manager->BestScore(), 0);
    manager->SetScore(0);
    manager->SetScore(-5);
    // Neither 0 nor -5 is above the starting best of 0, so no key may appear yet.
    EXPECT_FALSE(settings().HasKey(ScoreManager::BEST_SCORE_SETTINGS_KEY));
    EXPECT_EQ(manager->BestScore(), 0);

    manager->SetScore(3);
    EXPECT_EQ(manager->BestScore(), 3);
    // Reads by the literal name, so changing the key's value, which would leave stored scores
    // unread, fails here.
    EXPECT_EQ(settings().GetInt("BestScore"), 3);
}

TEST_F(ScoreManagerTest, AStoredBestScoreIsTakenOverAndAnnouncedOnceDuringCreation) {
    settings().SetInt("BestScore", 12);
    Engine::Ref<ScoreManager> manager =
        Create([this](ScoreManager& m) { m.OnBestScoreChange.SubscribeLambda([this] { journal.push_back("best"); }); });
    EXPECT_EQ(manager->BestScore(), 12);
    EXPECT_EQ(manager->Score(), 0);
    EXPECT_EQ(journal, std::vector<std::string>{"best"});
}

TEST_F(ScoreManagerTest, TheBestScoreFollowsTheScoreBeforeOtherScoreHandlersRun) {
    settings().SetInt("BestScore", 12);
    Engine::Ref<ScoreManager> manager = Create();
    ScoreManager& m = *manager;
    m.OnBestScoreChange.SubscribeLambda([&] { journal.push_back("best " + std::to_string(m.BestScore())); });
    m.OnScoreChange.SubscribeLambda(
        [&] { journal.push_back("score " + std::to_string(m.Score()) + " best " + std::to_string(m.BestScore())); });

    m.SetScore(5);
    m.SetScore(15);
    m.SetScore(0);
    // Setting 15 raises the best from 12 first, so "best 15" comes before the score line, and that
    // line already sees the new best. Setting 5 or 0 gives a score line alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"score 5 best 12", "best 15", "score 15 best 15", "score 0 best 15"}));
    EXPECT_EQ(settings().GetInt("BestScore"), 15);
}

TEST_F(ScoreManagerTest, ABestScoreThatWouldNotRaiseItIsIgnored) {
    settings().SetInt("BestScore", 12);
    Engine::Ref<ScoreManager> manager = Create();
    manager->OnBestScoreChange.SubscribeLambda([this] { journal.push_back("best"); });
    // 3 is below the stored 12 and 12 equals it; a new best must be strictly greater.
    manager->SetBestScore(3);
    manager->SetBestScore(12);
    EXPECT_EQ(manager->BestScore(), 12);
    EXPECT_EQ(settings().GetInt("BestScore"), 12);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ScoreManagerTest, ScoreHandlersSubscribedBeforeTheCreationStepAreDropped) {
    // Early handlers of OnBestScoreChange survive the creation step, but those of OnScoreChange do
    // not.
    Engine::Ref<ScoreManager> manager =
        Create([this](ScoreManager& m) { m.OnScoreChange.SubscribeLambda([this] { journal.push_back("early"); }); });
    manager->SetScore(20);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager->BestScore(), 20);  // the follower is the one handler left
}

}  // namespace
