#include "ArcheryRunnerTest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

// Every level stops a player who never shoots at its first row, while the bots shoot their way
// to the finish.
TEST_F(ArcheryAutoplayTest, TheIdlePlayerLosesEveryLevel) {
    for (int level = 1; level <= 30; ++level) {
        const Testing::TemporaryFolder freshData;
        const Testing::ChildProcess::Result result =
            Run({"--headless", "--autoplay=idle", "--levels", "1", "--level", std::to_string(level), "--data-dir",
                 freshData.Path().string()});
        ASSERT_TRUE(result.Exited(0)) << "level " << level << ": " << result.Describe() << "\n" << result.Err;
        EXPECT_TRUE(result.Out.starts_with("level " + std::to_string(level) + ", won 0, lost 1,")) << result.Out;
    }
}

// The novice's hand is drawn from its seed: a seed plays the same run each time, another seed
// another run, and each takes longer over a level than the autopilot's sure hand.
TEST_F(ArcheryAutoplayTest, TheNovicePlaysItsSeedsRunEveryTimeAndSlowerThanTheAutopilot) {
    const auto play = [&](std::vector<std::string> arguments) {
        const Testing::TemporaryFolder freshData;
        arguments.insert(arguments.end(),
                         {"--headless", "--levels", "1", "--level", "12", "--record",
                          (freshData.Path() / "run.jsonl").string(), "--data-dir", freshData.Path().string()});
        const Testing::ChildProcess::Result result = Run(arguments);
        EXPECT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
        // The frames and the state hash; the wall time differs between runs.
        const std::size_t frames = result.Out.find("frames ");
        const std::size_t state = result.Out.find("state ");
        EXPECT_NE(state, std::string::npos) << result.Out;
        return std::pair(std::stoi(result.Out.substr(frames + 7)), result.Out.substr(state));
    };
    const auto first = play({"--autoplay=novice", "--seed", "3"});
    EXPECT_EQ(play({"--autoplay=novice", "--seed", "3"}), first);
    EXPECT_NE(play({"--autoplay=novice", "--seed", "4"}).second, first.second);
    EXPECT_GT(first.first, play({"--autoplay"}).first);
}

TEST_F(ArcheryAutoplayTest, TheAutopilotWinsThirtyLevelsInARow) {
    const Testing::ChildProcess::Result result =
        Run({"--autoplay", "--levels", "30", "--headless", "--data-dir", DataDir().string()}, {},
            {.Timeout = std::chrono::seconds(120)});
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    EXPECT_TRUE(result.Out.starts_with("level 31, won 30, lost 0,")) << result.Out;
}

}  // namespace
