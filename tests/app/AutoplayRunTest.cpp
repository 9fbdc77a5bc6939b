/*
 * Starts the whole program as a child process on the scenes "Won" and "Lost" and judges it from
 * outside: by exit code, both output streams and the settings.json it leaves behind. The fixture
 * writes the scenes into a scratch folder, and Play adds the options that the runs have in common.
 * A finished level may be stored in the data folder and would change where a later run starts, so
 * runs that are compared or repeated within a test get fresh folders.
 */
#include "ArcheryRunnerTest.h"
#include "RaceScene.h"
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

// Whole runs of a small race scene (RaceScene.h) with the autopilot, the level options and
// recordings, as a player or a script would start them.
namespace {

namespace fs = std::filesystem;
using Result = Testing::ChildProcess::Result;

class AutoplayRunTest : public ArcheryRunnerTest {
protected:
    // GoogleTest makes a new fixture for each test, so the scenes are written anew each time. The
    // scratch folder belongs to the base class and therefore exists by now.
    AutoplayRunTest() { RaceScene::Write(Content()); }

    fs::path Content() const { return scratch.Path() / "content"; }
    // A run of the scene ("Won" or "Lost") with its own data folder unless one is given.
    Result Play(const std::string& scene, std::vector<std::string> arguments, const fs::path& dataDir) {
        // The arguments are taken by value, so the shared options can be appended without touching
        // the caller's list.
        arguments.insert(arguments.end(), {"--headless", "--content", Content().string(), "--scene", scene,
                                           "--data-dir", dataDir.string()});
        return Run(arguments);
    }
    // The summary without the wall time, which differs between equal runs.
    static std::string Deterministic(const std::string& out) {
        // Removes the comma along with the time: "frames 245, wall 1.87 s" becomes "frames 245".
        return std::regex_replace(out, std::regex(R"(, wall \d+\.\d\d s)"), "");
    }
    // The raw text, which the tests search without parsing it, so they depend on the exact spacing
    // of "Level": 3.
    std::string StoredSettings() const { return ReadFile(DataDir() / "settings.json"); }
};

// One run with its expected outcome, used by LevelsRunTest.
struct LevelsCase {
    const char* Name;
    const char* Scene;
    std::vector<std::string> Arguments;
    const char* Summary;  // the start of the summary line
    const char* Stored;   // the stored level afterwards, or "" when none is stored
};

class LevelsRunTest : public AutoplayRunTest, public ::testing::WithParamInterface<LevelsCase> {};

// A win moves the level on and a loss repeats it. Two wins from level 1 end at level 3 with 3
// stored, and one win from level 5 ends at 6, while a loss at 5 stays at 5 and stores nothing.
TEST_P(LevelsRunTest, StopsOnceTheLevelsAreCompletedAndStoresOnlyAnAdvance) {
    const Result result = Play(GetParam().Scene, GetParam().Arguments, DataDir());
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    // Only the start is compared, because the wall time follows the frame count.
    EXPECT_TRUE(result.Out.starts_with(GetParam().Summary)) << result.Out;
    EXPECT_EQ(result.Err, "");
    const std::string stored = GetParam().Stored;
    // With no advance expected, the word Level must not occur anywhere in the settings.
    if (stored.empty())
        EXPECT_EQ(StoredSettings().find("Level"), std::string::npos) << StoredSettings();
    else
        EXPECT_NE(StoredSettings().find("\"Level\": " + stored), std::string::npos) << StoredSettings();
}

// The runner reaches its line in two seconds; each level takes about 125 frames with the taps.
INSTANTIATE_TEST_SUITE_P(Cases, LevelsRunTest,
                         ::testing::Values(LevelsCase{"TwoWins",
                                                      "Won",
                                                      {"--autoplay=idle", "--levels", "2"},
                                                      "level 3, won 2, lost 0, score 0, best score 0, frames 245,",
                                                      "3"},
                                           LevelsCase{"TwoLosses",
                                                      "Lost",
                                                      {"--autoplay=idle", "--levels", "2"},
                                                      "level 1, won 0, lost 2, score 0, best score 0, frames 245,",
                                                      ""},
                                           LevelsCase{"AWinFromAChosenLevel",
                                                      "Won",
                                                      {"--autoplay", "--levels=1", "--level=5"},
                                                      "level 6, won 1, lost 0,",
                                                      "6"},
                                           LevelsCase{"ALossAtAChosenLevel",
                                                      "Lost",
                                                      {"--autoplay", "--levels=1", "--level=5"},
                                                      "level 5, won 0, lost 1,",
                                                      ""}),
                         [](const auto& test) { return std::string(test.param.Name); });

// The stored level is 2 and the run is told to play 9. The loss is reported at level 9, yet the
// settings must still say 2 afterwards.
TEST_F(AutoplayRunTest, AChosenLevelLeavesTheStoredOneAloneUnlessTheRunAdvances) {
    WriteFile(DataDir() / "settings.json", R"({"ints": {"Level": 2}})");
    const Result result = Play("Lost", {"--autoplay", "--levels", "1", "--level", "9"}, DataDir());
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    EXPECT_TRUE(result.Out.starts_with("level 9, won 0, lost 1,")) << result.Out;
    EXPECT_NE(StoredSettings().find("\"Level\": 2"), std::string::npos) << StoredSettings();
}

// Running out of frames before the requested levels are done gives exit code 1, but the summary is
// still printed and the reason goes to the error stream.
TEST_F(AutoplayRunTest, LevelsThatCannotBeCompletedEndAtTheFrameCapAsAFailure) {
    struct Case {
        std::vector<std::string> Arguments;
        const char* Summary;
        const char* Message;
    };
    // The cap is per level, so a run of one level without --frames ends at exactly this many
    // frames.
    const std::string cap = std::to_string(CommandLine::FRAMES_PER_LEVEL_CAP);
    // In the second case two levels take 245 frames, which leaves 55 of the 300 for the third. It
    // is cut off there, with level 3 reached and two wins counted.
    for (const Case& c : {Case{{"--levels", "1"}, "level 1, won 0, lost 0,", "limit of "},  // nobody taps start
                          Case{{"--levels", "3", "--frames", "300", "--autoplay=idle"},
                               "level 3, won 2, lost 0,",
                               "limit of 300 frames after 2 of 3 levels"}}) {
        // A folder for each case, as the wins of one would otherwise set the starting level of the
        // next.
        Testing::TemporaryFolder freshData;
        const Result result = Play("Won", c.Arguments, freshData.Path());
        EXPECT_TRUE(result.Exited(1)) << result.Describe() << "\n" << result.Err;
        EXPECT_TRUE(result.Out.starts_with(c.Summary)) << result.Out;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
    }
    // Runs the first case again to check the frame count itself, which the loop leaves open.
    Testing::TemporaryFolder freshData;
    const Result uncapped = Play("Won", {"--levels", "1"}, freshData.Path());
    EXPECT_NE(uncapped.Out.find("frames " + cap + ","), std::string::npos) << uncapped.Out;
}

// Replays the recorded pointer events without the autopilot and expects equal output, apart from
// the wall time.
TEST_F(AutoplayRunTest, AReplayOfARecordedRunEndsWithTheSameSummaryAndStateHash) {
    const fs::path recording = scratch.Path() / "run one.jsonl";
    const Result recorded =
        Play("Won", {"--autoplay=idle", "--levels", "2", "--record", recording.string()}, DataDir());
    ASSERT_TRUE(recorded.Exited(0)) << recorded.Describe() << "\n" << recorded.Err;
    const std::vector<std::string> lines = Lines(recorded.Out);
    // A recorded run prints the summary and then the state hash, which is 16 lowercase hex digits.
    ASSERT_EQ(lines.size(), 2u) << recorded.Out;
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("state [0-9a-f]{16}"))) << lines[1];
    const std::string events = ReadFile(recording);
    // Two levels with two taps each make four taps, and each tap is recorded as two events, hence
    // 8 lines.
    EXPECT_EQ(Lines(events).size(), 8u) << "two taps on the start button, two on the win panel's:\n" << events;

    // The recorded run has stored level 3 in its own data folder. A replay there would start from
    // that level and could not end in the same state.
    Testing::TemporaryFolder freshData;
    const Result replayed = Play("Won", {"--levels", "2", "--replay", recording.string()}, freshData.Path());
    ASSERT_TRUE(replayed.Exited(0)) << replayed.Describe() << "\n" << replayed.Err;
    EXPECT_EQ(Deterministic(replayed.Out), Deterministic(recorded.Out));

    Testing::TemporaryFolder shortData;
    // 200 frames fall short of the 245 that two wins take, so the final state must differ. Without
    // --levels, reaching the frame count is a normal end with exit code 0.
    const Result shorter = Play("Won", {"--frames", "200", "--replay", recording.string()}, shortData.Path());
    ASSERT_TRUE(shorter.Exited(0)) << shorter.Describe() << "\n" << shorter.Err;
    EXPECT_NE(Lines(shorter.Out).back(), lines[1]) << "a run cut short ends in another state";
}

// An unusable recording and the parts of the message that must appear for it.
struct DamagedRecording {
    const char* Name;
    std::string Text;  // what the file holds; a folder when empty
    std::vector<std::string> Named;
};

class DamagedRecordingTest : public AutoplayRunTest, public ::testing::WithParamInterface<DamagedRecording> {};

// Loading must fail before the first frame: no summary is printed and no settings file is created.
TEST_P(DamagedRecordingTest, StopsTheRunBeforeItPlaysWithAMessageNamingTheFileAndLine) {
    const fs::path file = scratch.Path() / "damaged.jsonl";
    // An empty text selects the folder case, so an empty file cannot be expressed here.
    if (GetParam().Text.empty())
        fs::create_directories(file);
    else
        WriteFile(file, GetParam().Text);
    const Result result = Play("Won", {"--frames", "10", "--replay", file.string()}, DataDir());
    EXPECT_TRUE(result.Exited(1)) << result.Describe() << "\n" << result.Err;
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find(file.string()), std::string::npos) << result.Err;
    for (const std::string& part : GetParam().Named) EXPECT_NE(result.Err.find(part), std::string::npos) << result.Err;
    EXPECT_FALSE(fs::exists(DataDir() / "settings.json"));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedRecordingTest,
                         ::testing::Values(
                             DamagedRecording{
                                 "CutOffMidLine",
                                 "{\"frame\": 2, \"event\": \"TouchDown\", \"finger\": 0, \"x\": 1, \"y\": 2}\n{\"fra",
                                 {"line 2", "not JSON"}},
                             DamagedRecording{"BinaryGarbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10), {"line 1"}},
                             DamagedRecording{"AFolder", "", {"not a regular file"}}),
                         [](const auto& test) { return std::string(test.param.Name); });

// The parent folder does not exist, so the recording cannot be opened. The run must end before
// playing, with no summary.
TEST_F(AutoplayRunTest, ARecordingThatCannotBeWrittenStopsTheRunAtOnce) {
    const fs::path file = scratch.Path() / "no such folder" / "run.jsonl";
    const Result result = Play("Won", {"--frames", "10", "--autoplay", "--record", file.string()}, DataDir());
    EXPECT_TRUE(result.Exited(1)) << result.Describe() << "\n" << result.Err;
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find("cannot write the recording " + file.string()), std::string::npos) << result.Err;
}

}  // namespace
