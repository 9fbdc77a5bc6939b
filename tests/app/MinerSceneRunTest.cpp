/*
 * Runs the game as a child process on the miner scene and judges it from outside, by its exit
 * code, its standard output and its log on standard error. One test follows a whole plan from
 * start to goal; the other checks that options which need levels are refused there.
 */
#include "ArcheryRunnerTest.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using Result = Testing::ChildProcess::Result;

TEST_F(ArcheryRunnerTest, TheMinerScenePlaysHeadlessLoggingItsPlanAndEachAction) {
    const Result result = Run({"--headless", "--scene", "miner", "--frames", "600", "--data-dir", DataDir().string()});
    ASSERT_EQ(result.ExitCode, 0) << result.Describe() << "\n" << result.Err;
    // The regex has to match the whole output, so nothing else may be printed there. 600 frames at
    // 60 a second make 10.00 simulated seconds; the wall time varies, so only its form is checked.
    EXPECT_TRUE(std::regex_match(result.Out, std::regex(R"(frames 600, simulated 10\.00 s, wall \d+\.\d\d s\n)")))
        << result.Out;
    const std::string expected[] = {"Miner: plan: pick up tool, mine ore, deliver ore, rest",
                                    "Miner: start: pick up tool",
                                    "Miner: end: pick up tool",
                                    "Miner: start: mine ore",
                                    "Miner: end: mine ore",
                                    "Miner: start: deliver ore",
                                    "Miner: end: deliver ore",
                                    "Miner: start: rest",
                                    "Miner: end: rest",
                                    "Miner: goal reached: HAS_TOOL, ORE_DELIVERED"};
    // Each search starts where the last match ended, so the lines must come in this order, though
    // other log lines may stand between them.
    std::size_t from = 0;
    for (const std::string& line : expected) {
        const std::size_t at = result.Err.find(line, from);
        ASSERT_NE(at, std::string::npos) << "in order: " << line << "\n" << result.Err;
        from = at + line.size();
    }
}

TEST_F(ArcheryRunnerTest, ASceneWithoutLevelsRefusesWhatPlaysLevels) {
    for (const char* option : {"--levels=1", "--autoplay"}) {
        const Result result = Run({"--headless", "--scene", "miner", "--frames", "10", option});
        EXPECT_EQ(result.ExitCode, 1) << option << "\n" << result.Describe();
        EXPECT_NE(result.Err.find("has no level manager"), std::string::npos) << result.Err;
        // Empty output means the run stopped before printing its summary of frames.
        EXPECT_EQ(result.Out, "");
    }
}

}  // namespace
