#include "ArcheryRunnerTest.h"

#include <gtest/gtest.h>

#include <string>

// The example cube game played headless by the autopilot, which holds the finger down while the
// level runs: the cube slides through every plane to the finish.
namespace {

using Result = Testing::ChildProcess::Result;

class ExamplePlaythroughTest : public ArcheryRunnerTest {};

TEST_F(ExamplePlaythroughTest, TheAutopilotHoldsTheFingerAndWinsTheExampleLevel) {
    const Result result =
        Run({"--headless", "--scene", "example", "--autoplay", "--levels", "1", "--data-dir", DataDir().string()});
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    EXPECT_TRUE(result.Out.starts_with("level 2, won 1, lost 0, score 110, best score 110,")) << result.Out;
    EXPECT_EQ(result.Err, "");
}

TEST_F(ExamplePlaythroughTest, AnIdleAutopilotTapsThroughThePanelsButTheCubeNeverMoves) {
    const Result result = Run(
        {"--headless", "--scene", "example", "--autoplay=idle", "--frames", "600", "--data-dir", DataDir().string()});
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    EXPECT_TRUE(result.Out.starts_with("level 1, won 0, lost 0, score 0,")) << result.Out;
}

}  // namespace
