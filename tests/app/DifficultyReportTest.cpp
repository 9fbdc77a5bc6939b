/*
 * Checks the difficulty report in two ways: its functions on hand-made rows and texts, then a
 * whole report made by a run of the game. Curve builds the rows, With alters one of them, and
 * GoalMisses turns them into messages that are compared in order with the case's list. Summary
 * parsing and the CSV and SVG texts are checked with no game started. The last test starts the
 * runner as a child process and reads back the files it leaves in the scratch folder.
 */
#include "app/DifficultyReport.h"

#include "ArcheryRunnerTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Row = DifficultyReport::LevelRow;

// A curve of `levels` levels on which the novice wins `won` of 10 runs, the autopilot every
// level and the idle player none.
std::vector<Row> Curve(const std::vector<int>& won) {
    std::vector<Row> rows;
    // Levels count from 1 and the vector from 0, so won[0] becomes level 1. With 10 runs a level,
    // the novice's share moves in steps of 10 %.
    for (std::size_t i = 0; i < won.size(); ++i)
        rows.push_back({.Level = static_cast<int>(i) + 1,
                        .Runs = 10,
                        .NoviceWon = won[i],
                        .ExpertWon = true,
                        .MedianSeconds = 20});
    return rows;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

struct GoalCase {
    // Becomes the last part of the test's name, so GoogleTest wants it unique and made of letters
    // and digits.
    const char* Name;
    std::vector<Row> Rows;
    // What each miss must say, in order; none: the curve meets the goal.
    std::vector<std::string> Misses;
};

class DifficultyGoalTest : public ::testing::TestWithParam<GoalCase> {};

TEST_P(DifficultyGoalTest, NamesEveryLevelThatMissesTheCurve) {
    const std::vector<std::string> misses = DifficultyReport::GoalMisses(GetParam().Rows);
    // The sizes must agree before the loop, which reads both lists with the same index.
    ASSERT_EQ(misses.size(), GetParam().Misses.size()) << Joined(misses);
    for (std::size_t i = 0; i < misses.size(); ++i)
        EXPECT_NE(misses[i].find(GetParam().Misses[i]), std::string::npos) << misses[i];
}

// Takes the rows by value, so only the returned copy is changed. The level counts from 1 and must
// lie on the curve, as the index is not checked. The lambdas passed in capture nothing, which lets
// them convert to a plain function pointer.
std::vector<Row> With(std::vector<Row> rows, int level, void (*change)(Row&)) {
    change(rows[level - 1]);
    return rows;
}

// Novice wins out of 10 for 30 levels: no step falls by more than 10 points, and from level 25 on
// the share stays within 35..70 %. Level 30 sits on the upper bound itself, and its rise from 40 %
// to 70 % is no miss.
const std::vector<int> GOOD({10, 10, 9, 9, 9, 8, 8, 8, 8, 7, 7, 7, 7, 7, 7,
                             6,  6,  6, 6, 6, 6, 6, 5, 5, 5, 5, 5, 4, 4, 7});

// A fall from 100 % to 70 % is 30 points and is named, while 3 of 4 runs is 75 %, exactly 25
// points down, and passes; ten runs could not give that share. In the late-level case level 25
// falls from 50 % to 30 %, only 20 points, so it is named for the range alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, DifficultyGoalTest,
    ::testing::Values(
        GoalCase{"AGoodCurve", Curve(GOOD), {}},
        GoalCase{"AShortCurveIsJudgedOnItsLevelsOnly", Curve({10, 9, 9, 7}), {}},
        GoalCase{"TheAutopilotLosing",
                 With(Curve(GOOD), 12, [](Row& r) { r.ExpertWon = false; }),
                 {"level 12: the autopilot loses it"}},
        GoalCase{"TheIdlePlayerWinning",
                 With(Curve(GOOD), 30, [](Row& r) { r.IdleWon = true; }),
                 {"level 30: the idle player wins it"}},
        GoalCase{"AHardFirstLevel", Curve({8, 10, 10}), {"level 1: the novice wins 80 %, under the 90 %"}},
        GoalCase{"ADropOfMoreThan25Points",
                 Curve({10, 10, 10, 7, 10, 10}),
                 {"level 4: the novice wins 70 %, more than 25 points below level 3 (100 %)"}},
        GoalCase{"ADropOfExactly25PointsIsAllowed",
                 With(Curve({10, 10, 10, 10}), 4, [](Row& r) { r.Runs = 4, r.NoviceWon = 3; }),
                 {}},
        GoalCase{"TooEasyAndTooHardLateLevels",
                 Curve({10, 10, 9, 9, 9, 8, 8, 8, 8, 7, 7, 7, 7, 7, 7, 6, 6, 6, 6, 6, 6, 6, 5, 5, 3, 3, 3, 4, 6, 8}),
                 {"level 25: the novice wins 30 %, outside 35..70 % from level 25 on", "level 26: the novice wins 30 %",
                  "level 27: the novice wins 30 %", "level 30: the novice wins 80 %, outside"}}),
    [](const auto& test) { return std::string(test.param.Name); });

// The seconds are the simulated ones, 15.75, not the wall time of 0.09. The summary may be
// followed by another line or lack its line end.
TEST(DifficultyReportTest, ReadsTheWinnerAndTheSecondsFromARunsSummary) {
    const auto won = DifficultyReport::ParseSummary(
        "level 8, won 1, lost 0, score 0, best score 0, frames 945, simulated 15.75 s, wall 0.09 s\nstate 0\n");
    ASSERT_TRUE(won);
    EXPECT_TRUE(won->Won);
    EXPECT_DOUBLE_EQ(won->Seconds, 15.75);
    const auto lost = DifficultyReport::ParseSummary(
        "level 7, won 0, lost 1, score 0, best score 0, frames 1498, simulated 24.97 s, wall 0.1 s");
    ASSERT_TRUE(lost);
    EXPECT_FALSE(lost->Won);
    EXPECT_FALSE(DifficultyReport::ParseSummary("frames 600, simulated 10.00 s, wall 0.01 s"))
        << "a scene without levels";
    EXPECT_FALSE(DifficultyReport::ParseSummary(""));
}

TEST(DifficultyReportTest, TheCsvHasOneLinePerLevelAndTheSvgDrawsEveryPlayer) {
    std::vector<Row> rows = Curve({10, 7});
    rows[1].IdleWon = true;
    // The double nearest to 21.255 lies just below it, so two decimals give 21.25, not 21.26.
    rows[1].MedianSeconds = 21.255;
    EXPECT_EQ(DifficultyReport::Csv(rows),
              "level,runs,novice_won,expert_won,idle_won,median_seconds\n1,10,10,1,0,20.00\n2,10,7,1,1,21.25\n");
    const std::string svg = DifficultyReport::Svg(rows);
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\"")) << svg;
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    for (const char* label : {"novice won", "autopilot won", "idle won", "median seconds"})
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    std::size_t lines = 0;
    // Stepping one past each match keeps find from returning the same polyline for ever.
    for (std::size_t at = 0; (at = svg.find("<polyline", at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, 3u);
}

using DifficultyReportRunTest = ArcheryRunnerTest;

// The report plays the real game: on the first two levels the autopilot wins, the idle player
// loses, and the novice's runs are counted and timed.
TEST_F(DifficultyReportRunTest, PlaysEveryLevelForEachPlayerAndWritesTheCurve) {
    const std::filesystem::path out = scratch.Path() / "report";
    const Testing::ChildProcess::Result result =
        Run({"--difficulty-report", out.string(), "--levels", "2", "--runs", "3"}, {},
            {.Timeout = std::chrono::seconds(120)});
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    const std::vector<std::string> csv = Lines(ReadFile(out / "difficulty.csv"));
    ASSERT_EQ(csv.size(), 3u) << ReadFile(out / "difficulty.csv");
    EXPECT_EQ(csv[0], "level,runs,novice_won,expert_won,idle_won,median_seconds");
    for (int level = 1; level <= 2; ++level) {
        const std::string& line = csv[level];
        EXPECT_TRUE(line.starts_with(std::to_string(level) + ",3,")) << line;
        EXPECT_NE(line.find(",1,0,"), std::string::npos) << "the autopilot wins, the idle player loses: " << line;
        // The median is the last column, so the number starts after the last comma.
        const double seconds = std::stod(line.substr(line.rfind(',') + 1));
        EXPECT_GT(seconds, 10) << line;
    }
    EXPECT_TRUE(std::filesystem::exists(out / "difficulty.svg"));
    EXPECT_FALSE(std::filesystem::exists(out / ".runs")) << "the runs' scratch folder is gone";
    EXPECT_NE(result.Err.find("meets its goal"), std::string::npos) << result.Err;
}

}  // namespace
