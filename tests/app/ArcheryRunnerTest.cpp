/*
 * Checks the built game's command line from outside, through the exit code, standard output and
 * standard error of a child process. A table of bad arguments drives one parameterized test. The
 * other tests first write the settings or the small content folder they need, run the game
 * headless for a fixed number of frames, then compare the summary line and the files left in the
 * data folder.
 */
#include "ArcheryRunnerTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Result = Testing::ChildProcess::Result;

// One row of the table below. Name becomes part of the test's name, so it must be unique and hold
// only characters GoogleTest accepts there.
struct BadArguments {
    const char* Name;
    std::vector<std::string> Arguments;
    const char* Named;  // what the message must mention
};

// Takes WithParamInterface rather than TestWithParam, because ArcheryRunnerTest already derives
// from testing::Test and a second such base would be ambiguous.
class BadArgumentsTest : public ArcheryRunnerTest, public ::testing::WithParamInterface<BadArguments> {};

TEST_P(BadArgumentsTest, ExitNonZeroWithAMessageAndNoSummary) {
    const Result result = Run(GetParam().Arguments);
    // Must come before the comparison with 0: an ExitCode that holds no value also differs from 0
    // and would pass it.
    ASSERT_TRUE(result.ExitCode) << result.Describe();
    EXPECT_NE(result.ExitCode, 0);
    EXPECT_NE(result.Err.find(GetParam().Named), std::string::npos) << result.Err;
    // The message goes to standard error alone, so a script reading standard output cannot take a
    // failed start for a summary.
    EXPECT_EQ(result.Out, "");
}

// The cases cover both ways of giving a value, "--frames ten" and "--frames=12x". The latter fails
// a parser that stops at the first non-digit and accepts 12. The value of twenty nines is above
// 18446744073709551615, the largest unsigned 64-bit integer, so it must be refused rather than
// wrapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadArgumentsTest,
    ::testing::Values(BadArguments{"UnknownOption", {"--fly"}, "unknown option '--fly'"},
                      BadArguments{"StrayArgument", {"level3"}, "'level3'"},
                      BadArguments{"HeadlessWithoutFrames", {"--headless"}, "--frames"},
                      BadArguments{"FramesWithoutValue", {"--headless", "--frames"}, "--frames needs a value"},
                      BadArguments{"FramesNotANumber", {"--headless", "--frames", "ten"}, "'ten'"},
                      BadArguments{"FramesWithTrailingText", {"--headless", "--frames=12x"}, "'12x'"},
                      BadArguments{"FramesNegative", {"--headless", "--frames", "-1"}, "negative"},
                      BadArguments{"FramesTooLarge", {"--headless", "--frames", "99999999999999999999"}, "--frames"},
                      BadArguments{"DataDirWithoutValue", {"--headless", "--frames", "1", "--data-dir"}, "--data-dir"},
                      BadArguments{"UnknownScene", {"--headless", "--frames", "1", "--scene", "Moon"}, "'Moon'"}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(ArcheryRunnerTest, HelpPrintsUsage) {
    const Result result = Run({"--help"});
    EXPECT_EQ(result.ExitCode, 0) << result.Describe();
    EXPECT_NE(result.Out.find("--headless"), std::string::npos);
    EXPECT_NE(result.Out.find("--data-dir"), std::string::npos);
}

// The sound switches are written back at every start and the authored skins stored once as the
// default set; nothing of the progress is stored.
TEST_F(ArcheryRunnerTest, AHeadlessRunPrintsOneSummaryLineAndStoresOnlyTheSoundSwitchesAndDefaultSkinsOnAFreshInstall) {
    const Result result = Run({"--headless", "--frames", "600", "--data-dir", DataDir().string()});
    EXPECT_EQ(result.ExitCode, 0) << result.Describe() << "\n" << result.Err;
    // regex_match must cover the whole output, so a second line would fail. 600 frames make 10.00
    // s at 60 frames a second; only the wall time is left open.
    EXPECT_TRUE(std::regex_match(
        result.Out,
        std::regex(
            R"(level 1, won 0, lost 0, score 0, best score 0, frames 600, simulated 10\.00 s, wall \d+\.\d\d s, ads 0\n)")))
        << result.Out;
    EXPECT_EQ(result.Err, "");
    const std::string stored = ReadFile(DataDir() / "settings.json");
    // The pattern runs from the opening to the closing brace of "ints" with only white space
    // between the entries, so an extra key such as "Level" breaks the match.
    EXPECT_TRUE(std::regex_search(
        stored, std::regex(R"("ints": \{\s*"DefaultSkinCount": 5,\s*"MusicMuted": 0,\s*"SFXMuted": 0\s*\})")))
        << stored;
}

TEST_F(ArcheryRunnerTest, StoredLevelAndBestScoreAreReported) {
    WriteFile(DataDir() / "settings.json", R"({"ints": {"Level": 7, "BestScore": 12}})");
    const Result result = Run({"--headless", "--frames=3", "--data-dir=" + DataDir().string()});
    EXPECT_EQ(result.ExitCode, 0) << result.Describe() << "\n" << result.Err;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; the wall time further on is not compared.
    EXPECT_EQ(result.Out.rfind("level 7, won 0, lost 0, score 0, best score 12, frames 3,", 0), 0u) << result.Out;
}

TEST_F(ArcheryRunnerTest, AGarbledSettingsFileIsSetAsideWithAWarningAndTheGameStartsFromDefaults) {
    // The closing braces are missing. Level 9 is still readable in the text, so the "level 1"
    // expected below shows that nothing was salvaged from it.
    const std::string garbage = "{\"ints\": {\"Level\": 9";
    WriteFile(DataDir() / "settings.json", garbage);
    const Result result = Run({"--headless", "--frames", "10", "--data-dir", DataDir().string()});
    EXPECT_EQ(result.ExitCode, 0) << result.Describe() << "\n" << result.Err;
    EXPECT_NE(result.Err.find("warning"), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("settings.json"), std::string::npos) << result.Err;
    EXPECT_EQ(result.Out.rfind("level 1, won 0, lost 0, score 0, best score 0, frames 10,", 0), 0u) << result.Out;

    const std::vector<fs::path> setAside = SetAsideFiles(DataDir());
    // Stops the test here if no file was set aside, since the next line reads the first entry.
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(ReadFile(setAside[0]), garbage);
}

TEST_F(ArcheryRunnerTest, AScenePathInsideAnotherContentFolderIsPlayed) {
    const fs::path content = scratch.Path() / "content";
    // Creates the content folder along with its subfolder; WriteFile creates no folders, so this
    // has to come first.
    fs::create_directories(content / "levels");
    WriteFile(content / "project.json", "{}");
    WriteFile(
        content / "levels" / "Empty.json",
        R"({"objects": [{"name": "Managers", "components": [{"type": "LevelManager"}, {"type": "ScoreManager"}]}]})");
    // The scene is given as a path relative to the content folder, extension included, and lies
    // outside "scenes", where the bare name "Broken" is looked up in the next test.
    const Result result = Run({"--headless", "--frames", "2", "--data-dir", DataDir().string(), "--content",
                               content.string(), "--scene", "levels/Empty.json"});
    EXPECT_EQ(result.ExitCode, 0) << result.Describe() << "\n" << result.Err;
    EXPECT_EQ(result.Out.rfind("level 1, won 0, lost 0, score 0, best score 0, frames 2,", 0), 0u) << result.Out;
}

TEST_F(ArcheryRunnerTest, ARunWhoseHooksFailIsNotReportedAsASuccess) {
    // A level controller with no level generation manager fails when the level is set up.
    const fs::path content = scratch.Path() / "content";
    fs::create_directories(content / "scenes");
    WriteFile(content / "project.json", "{}");
    // The same two managers as in the scene above plus a LevelController, so the controller is
    // what makes this run fail.
    WriteFile(content / "scenes" / "Broken.json",
              R"({"objects": [{"name": "Managers", "components": [{"type": "LevelManager"}, {"type": "ScoreManager"},)"
              R"( {"type": "LevelController"}]}]})");
    const Result result = Run({"--headless", "--frames", "2", "--data-dir", DataDir().string(), "--content",
                               content.string(), "--scene", "Broken"});
    EXPECT_EQ(result.ExitCode, 1) << result.Describe();
    EXPECT_NE(result.Err.find("LevelGenerationManager"), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("error(s) were logged"), std::string::npos) << result.Err;
    // A run that logged errors prints no summary, even though it was given frames to play.
    EXPECT_EQ(result.Out, "");
}

}  // namespace
