#include "engine/core/StoredSettings.h"
#include "game/level/LevelTracker.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

class LevelTrackerTest : public ::testing::Test {
protected:
    LevelTrackerTest() {
        tracker.OnLevelChange.SubscribeLambda([this] { ++levelChanges; });
        tracker.OnProgressChange.SubscribeLambda([this] { ++progressChanges; });
    }
    Engine::StoredSettings& settings() { return test.World().Settings(); }

    Testing::TestWorld test;
    LevelTracker tracker;
    int levelChanges = 0;
    int progressChanges = 0;
};

TEST_F(LevelTrackerTest, AFreshInstallStartsAtLevelOneAndWritesNothingUntilALevelIsAccepted) {
    tracker.Initialize(settings());
    EXPECT_EQ(tracker.Level(), 1);
    EXPECT_EQ(levelChanges, 0);
    tracker.SetLevel(0);
    tracker.SetProgress(0.5f);
    EXPECT_FALSE(settings().HasKey(LevelTracker::LEVEL_SETTINGS_KEY));
    EXPECT_FALSE(settings().IsDirty());

    tracker.SetLevel(2);
    EXPECT_EQ(settings().GetInt("Level"), 2);
}

TEST_F(LevelTrackerTest, EveryAcceptedWriteIsStoredAndAnnouncedEvenWhenUnchanged) {
    tracker.Initialize(settings());
    tracker.SetLevel(5);
    tracker.SetLevel(5);
    EXPECT_EQ(tracker.Level(), 5);
    EXPECT_EQ(settings().GetInt("Level"), 5);
    EXPECT_EQ(levelChanges, 2);
}

TEST_F(LevelTrackerTest, LevelsBelowOneAreRefusedSilently) {
    tracker.Initialize(settings());
    tracker.SetLevel(3);
    for (int refused : {0, -1, std::numeric_limits<int>::min()}) {
        tracker.SetLevel(refused);
        EXPECT_EQ(tracker.Level(), 3) << refused;
        EXPECT_EQ(settings().GetInt("Level"), 3) << refused;
    }
    EXPECT_EQ(levelChanges, 1);
}

TEST_F(LevelTrackerTest, AStoredZeroIsLoadedAsItIsAndReplacedByTheNextAcceptedWrite) {
    settings().SetInt("Level", 0);
    tracker.Initialize(settings());
    EXPECT_EQ(tracker.Level(), 0);
    EXPECT_EQ(levelChanges, 0);
    tracker.SetLevel(1);
    EXPECT_EQ(tracker.Level(), 1);
    EXPECT_EQ(settings().GetInt("Level"), 1);
}

TEST_F(LevelTrackerTest, ALevelWrittenBeforeInitializeIsRefusedLoudlyInsteadOfLost) {
    EXPECT_THROW(tracker.SetLevel(2), std::logic_error);
    EXPECT_EQ(tracker.Level(), 1);
    EXPECT_EQ(levelChanges, 0);
}

struct ProgressCase {
    const char* Name;
    float Written;
    float Read;
};

class ProgressTest : public LevelTrackerTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, IsClampedToZeroToOneAndAnnouncedOncePerWrite) {
    tracker.SetProgress(GetParam().Written);
    EXPECT_EQ(tracker.Progress(), GetParam().Read);
    EXPECT_EQ(progressChanges, 1);
    EXPECT_FALSE(settings().IsDirty());  // progress is never stored
}

INSTANTIATE_TEST_SUITE_P(Values, ProgressTest,
                         ::testing::Values(ProgressCase{"Inside", 0.4f, 0.4f}, ProgressCase{"AboveOne", 1.7f, 1.0f},
                                           ProgressCase{"BelowZero", -0.2f, 0.0f},
                                           ProgressCase{"Infinite", std::numeric_limits<float>::infinity(), 1.0f},
                                           ProgressCase{"NotANumber", std::nanf(""), 0.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LevelTrackerTest, TheSameProgressWrittenAgainIsAnnouncedAgain) {
    tracker.SetProgress(0.5f);
    tracker.SetProgress(0.5f);
    EXPECT_EQ(progressChanges, 2);
}

}  // namespace
