#include "ArcheryRunnerTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ArcheryAutoplayTest = ArcheryRunnerTest;

// Levels 20 to 31 take their templates by the selector's seeded choice, and each is placed far
// from where its template stands: the autopilot still wins every one, so the obstacles work
// wherever a level is placed.
TEST_F(ArcheryAutoplayTest, TheAutopilotWinsTwelveLevelsFromALaterOne) {
    const Testing::ChildProcess::Result result =
        Run({"--autoplay", "--levels", "12", "--level", "20", "--headless", "--data-dir", DataDir().string()});
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    EXPECT_TRUE(result.Out.starts_with("level 32, won 12, lost 0,")) << result.Out;
    EXPECT_EQ(result.Err, SkinChangeLines(21, 32));
}

}  // namespace
