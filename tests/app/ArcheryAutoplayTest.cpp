#include "ArcheryRunnerTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct AutoplayCase {
    const char* Name;
    std::vector<std::string> Arguments;
    const char* Summary;  // the start of the summary line
};

class ArcheryAutoplayTest : public ArcheryRunnerTest, public ::testing::WithParamInterface<AutoplayCase> {};

// The game's own levels, headless: a player who opens the way wins every one of them, one who
// never shoots loses the first to the bots.
TEST_P(ArcheryAutoplayTest, TheLevelsAreWonByAPlayerWhoShootsAndLostByOneWhoDoesNot) {
    std::vector<std::string> arguments = GetParam().Arguments;
    arguments.insert(arguments.end(), {"--headless", "--data-dir", DataDir().string()});
    const Testing::ChildProcess::Result result = Run(arguments);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_TRUE(result.Out.starts_with(GetParam().Summary)) << result.Out;
    EXPECT_EQ(result.Err, "") << "no warning or error logged";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ArcheryAutoplayTest,
    ::testing::Values(AutoplayCase{"TwelveWins", {"--autoplay", "--levels", "12"}, "level 13, won 12, lost 0,"},
                      AutoplayCase{"TwelveWinsFromALaterLevel", {"--autoplay", "--levels", "12", "--level", "20"},
                                   "level 32, won 12, lost 0,"},
                      AutoplayCase{"IdleLosesTheFirst", {"--autoplay=idle", "--levels", "1"}, "level 1, won 0, lost 1,"}),
    [](const ::testing::TestParamInfo<AutoplayCase>& info) { return std::string(info.param.Name); });

}  // namespace
