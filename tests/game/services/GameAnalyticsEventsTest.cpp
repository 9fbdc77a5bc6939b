/*
 * Checks that the start and complete events each write one Info line, in the order of the calls,
 * and that creating the analytics manager writes none.
 */
#include "game/services/AnalyticsManager.h"
#include "game/services/GameAnalyticsEvents.h"

#include "engine/core/LogLevel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(GameAnalyticsEventsTest, ProgressionEventsWriteTheirLinesAndNothingElse) {
    Testing::TestWorld test;
    test.World().CreateObject("Analytics")->AddComponent<AnalyticsManager>();
    EXPECT_TRUE(test.LogLines().Entries.empty()) << "initialising writes nothing";

    GameAnalyticsEvents::ProgressionStatusStart();
    GameAnalyticsEvents::ProgressionStatusComplete(1234);

    ASSERT_EQ(test.LogLines().Entries.size(), 2u);
    EXPECT_EQ(test.LogLines().Entries[0].Level, Engine::LogLevel::Info);
    EXPECT_EQ(test.LogLines().Entries[0].Message, "Start");
    EXPECT_EQ(test.LogLines().Entries[1].Level, Engine::LogLevel::Info);
    // The whole message is compared, so the 1234 passed in must not appear in the line.
    EXPECT_EQ(test.LogLines().Entries[1].Message, "Complete");
}

}  // namespace
