/*
 * Runs the built game as a child process and judges it by its exit code, its summary line, its log
 * and the settings it leaves behind. Play adds the headless option and the fixture's data folder;
 * tests that need a folder no earlier run has written to call Run with a temporary one. The replay
 * test feeds one run's recording to a second run and compares their outputs.
 */
#include "ArcheryRunnerTest.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <tuple>
#include <vector>

// The game's own scene and levels, played headless through the autopilot from a fresh data
// folder: the levels must be winnable by aiming, and lost by a player who never shoots.
namespace {

using Result = Testing::ChildProcess::Result;

class ArcheryPlaythroughTest : public ArcheryRunnerTest {
protected:
    // Calls within one test share the fixture's data folder, so a second call would start from the
    // level and best score the first one stored.
    Result Play(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--headless", "--data-dir", DataDir().string()});
        return Run(arguments);
    }
    // Cuts the one field that differs between equal runs: "simulated 10.00 s, wall 0.42 s, ads 0"
    // becomes "simulated 10.00 s, ads 0". Text without such a field comes back unchanged.
    static std::string WithoutWallTime(const std::string& out) {
        return std::regex_replace(out, std::regex(R"(, wall \d+\.\d\d s)"), "");
    }
};

TEST_F(ArcheryPlaythroughTest, TheAutopilotWinsEveryOneOfTheTwelveLevels) {
    const Result result = Play({"--autoplay", "--levels", "12"});
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    EXPECT_TRUE(result.Out.starts_with("level 13, won 12, lost 0,")) << result.Out;
    // Twelve wins from level 1 log a skin change for levels 2 to 13. The comparison is exact, so a
    // stray warning fails the test too.
    EXPECT_EQ(result.Err, SkinChangeLines(2, 13));
    EXPECT_NE(ReadFile(DataDir() / "settings.json").find("\"Level\": 13"), std::string::npos)
        << ReadFile(DataDir() / "settings.json");
}

TEST_F(ArcheryPlaythroughTest, TheSummaryHasTheWonScoreAndTheAdsShownFromTheEndOfTheThirdLevel) {
    const std::regex ads(R"(, ads (\d+)\n)");
    // Each win adds 100 points and one level, so n wins from level 1 end at level n + 1 with score
    // 100n.
    for (const auto& [levels, summary, shown] :
         {std::tuple{"1", "level 2, won 1, lost 0, score 100, best score 100,", "0"},
          std::tuple{"2", "level 3, won 2, lost 0, score 200, best score 200,", "0"},
          std::tuple{"3", "level 4, won 3, lost 0, score 300, best score 300,", "1"}}) {
        SCOPED_TRACE(std::string("--levels ") + levels);
        // With a shared folder the second round would begin at the level stored by the first, not
        // at level 1.
        Testing::TemporaryFolder freshData;
        const Result result =
            Run({"--headless", "--autoplay", "--levels", levels, "--data-dir", freshData.Path().string()});
        ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
        EXPECT_TRUE(result.Out.starts_with(summary)) << "the coins in flight at Continue count:\n" << result.Out;
        std::smatch match;
        ASSERT_TRUE(std::regex_search(result.Out, match, ads)) << result.Out;
        EXPECT_EQ(match[1].str(), shown) << result.Out;
    }
}

TEST_F(ArcheryPlaythroughTest, APlayerWhoNeverShootsLosesTheFirstLevelToABot) {
    const Result result = Play({"--autoplay=idle", "--levels", "1"});
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    EXPECT_TRUE(result.Out.starts_with("level 1, won 0, lost 1,")) << result.Out;
    // A lost level is not left, so no skin change is logged.
    EXPECT_EQ(result.Err, "");
}

// The game's own scene, with the shots, the obstacles, the bots and their physics, over a
// level change: a fresh data folder replaying the recording ends in the same summary and state.
TEST_F(ArcheryPlaythroughTest, AReplayOfAnAutoplayedRunEndsInTheSameSummaryAndState) {
    const std::filesystem::path recording = scratch.Path() / "levels.jsonl";
    const Result recorded = Play({"--autoplay", "--levels", "2", "--level", "9", "--record", recording.string()});
    ASSERT_TRUE(recorded.Exited(0)) << recorded.Describe() << "\n" << recorded.Err;
    ASSERT_TRUE(recorded.Out.starts_with("level 11, won 2, lost 0,")) << recorded.Out;
    ASSERT_GT(Lines(ReadFile(recording)).size(), 10u) << "the levels were played by aiming, not by taps alone";

    // The replay gets neither --autoplay nor the first run's stored progress, so only the
    // recording can bring about the same result.
    Testing::TemporaryFolder freshData;
    const Result replayed = Run({"--headless", "--levels", "2", "--level", "9", "--replay", recording.string(),
                                 "--data-dir", freshData.Path().string()});
    ASSERT_TRUE(replayed.Exited(0)) << replayed.Describe() << "\n" << replayed.Err;
    EXPECT_EQ(WithoutWallTime(replayed.Out), WithoutWallTime(recorded.Out));
}

}  // namespace
