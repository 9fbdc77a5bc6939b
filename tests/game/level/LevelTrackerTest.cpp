/*
 * Tests LevelTracker on its own, handing it a settings store directly instead of going through a
 * LevelManager. The fixture counts the two change events, and each test compares the counts with
 * the level or progress read back and with what reached the store. Levels need Initialize first,
 * which takes the level from the store or from a starting level passed in; progress needs no store
 * at all. Two parameterised fixtures build on the same base, one for stored levels that cannot be
 * played and one for progress values.
 */
#include "engine/core/StoredSettings.h"
#include "game/level/LevelTracker.h"
#include "game/level/StartingLevel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

class LevelTrackerTest : public ::testing::Test {
protected:
    LevelTrackerTest() {
        // Subscribed before any test calls Initialize, so the checks for zero level changes prove
        // that loading a level is not announced as a change.
        tracker.OnLevelChange.SubscribeLambda([this] { ++levelChanges; });
        tracker.OnProgressChange.SubscribeLambda([this] { ++progressChanges; });
    }
    Engine::StoredSettings& settings() { return test.World().Settings(); }

    // Declared before tracker and so destroyed after it: the tracker writes to this world's
    // settings on every accepted level.
    Testing::TestWorld test;
    LevelTracker tracker;
    int levelChanges = 0;
    int progressChanges = 0;
};

TEST_F(LevelTrackerTest, AFreshInstallStartsAtLevelOneAndWritesNothingUntilALevelIsAccepted) {
    tracker.Initialize(settings());
    EXPECT_EQ(tracker.Level(), 1);
    EXPECT_EQ(levelChanges, 0);
    // Neither call may touch the store: level 0 is refused and progress is not saved. IsDirty also
    // rules out a change that is still waiting to be written.
    tracker.SetLevel(0);
    tracker.SetProgress(0.5f);
    EXPECT_FALSE(settings().HasKey(LevelTracker::LEVEL_SETTINGS_KEY));
    EXPECT_FALSE(settings().IsDirty());

    tracker.SetLevel(2);
    EXPECT_EQ(settings().GetInt("Level"), 2);
}

// Equal values are not filtered out, so handlers must cope with a change event that brings the
// same level again.
TEST_F(LevelTrackerTest, EveryAcceptedWriteIsStoredAndAnnouncedEvenWhenUnchanged) {
    tracker.Initialize(settings());
    tracker.SetLevel(5);
    tracker.SetLevel(5);
    EXPECT_EQ(tracker.Level(), 5);
    EXPECT_EQ(settings().GetInt("Level"), 5);
    EXPECT_EQ(levelChanges, 2);
}

TEST_F(LevelTrackerTest, LevelsOutsideTheGamesRangeAreRefusedSilently) {
    tracker.Initialize(settings());
    tracker.SetLevel(3);
    // Takes the first value past each end, 0 and MAX_LEVEL + 1, and both int limits. The single
    // level change counted below is the accepted write of 3.
    for (int refused :
         {0, -1, std::numeric_limits<int>::min(), LevelTracker::MAX_LEVEL + 1, std::numeric_limits<int>::max()}) {
        tracker.SetLevel(refused);
        EXPECT_EQ(tracker.Level(), 3) << refused;
        EXPECT_EQ(settings().GetInt("Level"), 3) << refused;
    }
    EXPECT_EQ(levelChanges, 1);
    EXPECT_TRUE(test.LogLines().Entries.empty());
}

// The upper bound is inclusive, both here and for a starting level.
TEST_F(LevelTrackerTest, TheHighestLevelIsPlayable) {
    settings().SetInt("Level", LevelTracker::MAX_LEVEL);
    tracker.Initialize(settings());
    EXPECT_EQ(tracker.Level(), LevelTracker::MAX_LEVEL);
    EXPECT_TRUE(test.LogLines().Entries.empty());
}

class UnplayableStoredLevelTest : public LevelTrackerTest, public ::testing::WithParamInterface<int> {};

// Such a level stopped the game from starting (below 1) or filled memory (near the int limit).
TEST_P(UnplayableStoredLevelTest, IsDroppedWithAWarningNamingTheRangeAndLevelOneIsUsed) {
    const int stored = GetParam();
    settings().SetInt("Level", stored);
    // A second key that must survive, proving that only the bad level is removed and not the whole
    // store.
    settings().SetInt("BestScore", 8);
    tracker.Initialize(settings());
    EXPECT_EQ(tracker.Level(), 1);
    EXPECT_EQ(levelChanges, 0);
    // An ASSERT, because the failure message below reads Entries[0], which needs at least one
    // entry.
    ASSERT_EQ(test.LogLines().Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Warning, "\"Level\" holds level " + std::to_string(stored) +
                                                                        ", but levels go from 1 to 100000"))
        << test.LogLines().Entries[0].Message;
    // With the key gone, the next launch finds no level and begins at 1 without warning again.
    EXPECT_FALSE(settings().HasKey("Level"));
    EXPECT_EQ(settings().GetInt("BestScore"), 8);

    tracker.SetLevel(2);
    EXPECT_EQ(settings().GetInt("Level"), 2);
}

INSTANTIATE_TEST_SUITE_P(Values, UnplayableStoredLevelTest,
                         ::testing::Values(0, -1, std::numeric_limits<int>::min(), LevelTracker::MAX_LEVEL + 1,
                                           std::numeric_limits<int>::max()));

TEST_F(LevelTrackerTest, AStartingLevelLeavesTheStoreAloneUntilALevelIsAccepted) {
    settings().SetInt(LevelTracker::LEVEL_SETTINGS_KEY, -3);  // damaged, but not this run's to repair
    tracker.Initialize(settings(), 7);
    EXPECT_EQ(tracker.Level(), 7);
    EXPECT_EQ(levelChanges, 0);
    EXPECT_EQ(settings().GetInt(LevelTracker::LEVEL_SETTINGS_KEY), -3);
    EXPECT_TRUE(test.LogLines().Entries.empty()) << "the damaged value was not dropped";

    // The first accepted level replaces the stored -3, so a run with its own starting level does
    // save once it moves on.
    tracker.SetLevel(8);
    EXPECT_EQ(settings().GetInt(LevelTracker::LEVEL_SETTINGS_KEY), 8);
}

// Both ways in enforce the range. A refused Set leaves the world without a starting level, and a
// tracker whose Initialize threw can still be initialised with a valid level.
TEST_F(LevelTrackerTest, AStartingLevelOutsideTheGamesRangeIsRefused) {
    for (const int level : {0, -1, LevelTracker::MAX_LEVEL + 1}) {
        EXPECT_THROW(tracker.Initialize(settings(), level), std::out_of_range) << level;
        EXPECT_THROW(StartingLevel::Set(test.World(), level), std::out_of_range) << level;
    }
    EXPECT_EQ(StartingLevel::Of(test.World()), std::nullopt);
    tracker.Initialize(settings(), LevelTracker::MAX_LEVEL);
    EXPECT_EQ(tracker.Level(), LevelTracker::MAX_LEVEL);
}

// The write is refused before anything changes, so the level stays at 1 and no handler runs.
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

// Runs without Initialize, as progress does not depend on the store. Exact equality holds because
// a value inside the range comes back unchanged and the others become exactly 0 or 1.
TEST_P(ProgressTest, IsClampedToZeroToOneAndAnnouncedOncePerWrite) {
    tracker.SetProgress(GetParam().Written);
    EXPECT_EQ(tracker.Progress(), GetParam().Read);
    EXPECT_EQ(progressChanges, 1);
    EXPECT_FALSE(settings().IsDirty());  // progress is never stored
}

// NaN needs its own row: it compares false with both bounds, so a plain clamp would let it
// through, yet it must read as 0.
INSTANTIATE_TEST_SUITE_P(Values, ProgressTest,
                         ::testing::Values(ProgressCase{"Inside", 0.4f, 0.4f}, ProgressCase{"AboveOne", 1.7f, 1.0f},
                                           ProgressCase{"BelowZero", -0.2f, 0.0f},
                                           ProgressCase{"Infinite", std::numeric_limits<float>::infinity(), 1.0f},
                                           ProgressCase{"NotANumber", std::nanf(""), 0.0f}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(LevelTrackerTest, TheSameProgressWrittenAgainIsAnnouncedAgain) {
    tracker.SetProgress(0.5f);
    tracker.SetProgress(0.5f);
    EXPECT_EQ(progressChanges, 2);
}

}  // namespace
