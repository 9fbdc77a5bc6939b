/*
 * Starts the game as a child process on data folders that are damaged, unusable, locked or absent,
 * and checks that it still exits with 0 after ten frames. Two tables drive most of it: one of bad
 * settings files, which the game sets aside, and one of folders it cannot use, where it runs on in
 * memory. Single tests cover a FIFO in place of the settings, a folder locked by another process
 * and no folder at all. The summary line on standard output reveals which stored values were read,
 * as it prints the level and the best score.
 */
#include "ArcheryRunnerTest.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The game's own saved data never stops it: whatever is in the data folder, a plain headless run
// starts, says once what it found, and ends on its own with the summary line.
namespace {

namespace fs = std::filesystem;
using Result = Testing::ChildProcess::Result;

// One warning and nothing else on standard error; the summary on standard output.
void ExpectOneWarningAndASummary(const Result& result, const std::string& warningStart, const std::string& reason,
                                 const std::string& summaryStart) {
    // A failed assertion here returns only from this helper, so the calling test goes on with its
    // own checks.
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    const std::vector<std::string> lines = ArcheryRunnerTest::Lines(result.Err);
    // Asserted, not just expected, because the lines below index the first element.
    ASSERT_EQ(lines.size(), 1u) << result.Err;
    EXPECT_TRUE(lines[0].starts_with("warning: " + warningStart)) << lines[0];
    EXPECT_NE(lines[0].find(reason), std::string::npos) << lines[0];
    // Only the start is compared, which leaves the rest of the summary free to vary.
    EXPECT_TRUE(result.Out.starts_with(summaryStart)) << result.Out;
}

// A settings file the game must not accept as it stands, with part of the warning it causes and
// the start of the summary that follows.
struct DamagedSettings {
    const char* Name;
    std::string Content;
    const char* Reason;
    const char* Summary;
};

// Takes the parameter through WithParamInterface because ArcheryRunnerTest is already a test
// fixture; TestWithParam would bring in a second Test base.
class DamagedSettingsTest : public ArcheryRunnerTest, public ::testing::WithParamInterface<DamagedSettings> {};

TEST_P(DamagedSettingsTest, TheGameStartsWithOneWarningTheFileSetAsideAndDefaultsUsed) {
    const DamagedSettings& c = GetParam();
    const fs::path file = DataDir() / "settings.json";
    WriteFile(file, c.Content);
    const Result result = Run({"--headless", "--frames", "10", "--data-dir", DataDir().string()});
    ExpectOneWarningAndASummary(result, "Stored settings file " + file.string(), c.Reason, c.Summary);

    const std::vector<fs::path> setAside = SetAsideFiles(DataDir());
    ASSERT_EQ(setAside.size(), 1u);
    // Setting aside must keep the content byte for byte, so that nothing the player had is lost,
    // and the warning has to name the place where it went.
    EXPECT_EQ(ReadFile(setAside[0]), c.Content);
    EXPECT_NE(result.Err.find(setAside[0].string()), std::string::npos) << result.Err;
}

// The summary of a run that found no stored values. The frame count comes from the --frames 10 the
// tests pass, and the final comma keeps 10 from matching 100.
constexpr const char* DEFAULTS = "level 1, won 0, lost 0, score 0, best score 0, frames 10,";

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettingsTest,
    ::testing::Values(
        DamagedSettings{"LevelBeyondADouble", R"({"ints": {"Level": 1e400}})", "number no setting can take", DEFAULTS},
        DamagedSettings{"LevelNearTheIntLimit", R"({"ints": {"Level": 2147483000}})",
                        "\"Level\" holds level 2147483000, but levels go from 1 to 100000", DEFAULTS},
        DamagedSettings{"LevelAboveTheHighest", R"({"ints": {"Level": 100001}})", "holds level 100001", DEFAULTS},
        DamagedSettings{"LevelZero", R"({"ints": {"Level": 0}})", "holds level 0", DEFAULTS},
        DamagedSettings{"NegativeLevel", R"({"ints": {"Level": -3}})", "holds level -3", DEFAULTS},
        DamagedSettings{"LevelBelowTheIntRange", R"({"ints": {"Level": -2147483649}})",
                        "\"ints\".\"Level\" is not a 32-bit integer", DEFAULTS},
        DamagedSettings{"LevelHugeNegative", R"({"ints": {"Level": -1e308}})", "\"ints\".\"Level\"", DEFAULTS},
        DamagedSettings{"LevelNegativeZero", R"({"ints": {"Level": -0.0}})", "\"ints\".\"Level\"", DEFAULTS},
        DamagedSettings{"LevelAsString", R"({"ints": {"Level": "7"}})", "\"ints\".\"Level\" is not a 32-bit integer",
                        DEFAULTS},
        DamagedSettings{"LevelAsNestedObject", R"({"ints": {"Level": {"Level": 7}}})", "\"ints\".\"Level\"", DEFAULTS},
        DamagedSettings{"ABadLevelKeepsTheBestScore", R"({"ints": {"Level": [7], "BestScore": 12}})",
                        "\"ints\".\"Level\"", "level 1, won 0, lost 0, score 0, best score 12, frames 10,"},
        DamagedSettings{"ArrayAtTheTopLevel", R"([{"ints": {"Level": 7}}])", "top level is not a JSON object",
                        DEFAULTS},
        DamagedSettings{"InvalidUtf8EscapeInAKey", R"({"ints": {"\udc00Level": 7}})", "not valid JSON", DEFAULTS},
        DamagedSettings{"EmptyFile", "", "not valid JSON", DEFAULTS}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(ArcheryRunnerTest, AFifoAsTheSettingsFileIsSetAsideWithoutWaitingForAWriter) {
    const fs::path file = DataDir() / "settings.json";
    // A plain open of a FIFO for reading blocks until someone opens it for writing, so a game that
    // opened it without checking would hang here.
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    const Result result = Run({"--headless", "--frames", "10", "--data-dir", DataDir().string()});
    ExpectOneWarningAndASummary(result, "Stored settings file " + file.string(), "not a regular file", DEFAULTS);
    const std::vector<fs::path> setAside = SetAsideFiles(DataDir());
    ASSERT_EQ(setAside.size(), 1u);
    // Only the type is checked; reading the content back would block in the same way.
    EXPECT_TRUE(fs::is_fifo(setAside[0]));
}

// A data folder the game can't use, made fresh for each run by Prepare, with the reason the
// warning must give.
struct UnusableFolder {
    const char* Name;
    // Makes the folder inside the scratch folder and returns it.
    fs::path (*Prepare)(const fs::path& scratch);
    const char* Reason;
    const char* Summary;
    // Set for the read-only folder alone. Root ignores permission bits, so without it that row
    // would find a writable folder when the tests run as root.
    bool HonourFilePermissions = false;
};

class UnusableFolderTest : public ArcheryRunnerTest, public ::testing::WithParamInterface<UnusableFolder> {};

TEST_P(UnusableFolderTest, IsReportedInOneLineAndTheGameRunsOnInMemory) {
    const UnusableFolder& c = GetParam();
    const fs::path folder = c.Prepare(scratch.Path());
    // Taken before the run, so that the last check can show that the game left the stored settings
    // untouched.
    const std::string before = ReadFile(folder / "settings.json");
    Testing::ChildProcess::Limits limits;
    limits.HonourFilePermissions = c.HonourFilePermissions;
    const Result result = Run({"--headless", "--frames", "10", "--data-dir", folder.string()}, {}, limits);
    // Must come before the other checks: with this exit code the child gave up before running the
    // game, so there is no output to judge.
    if (result.Exited(Testing::ChildProcess::CANNOT_DROP_CAPABILITIES)) GTEST_SKIP() << result.Err;

    ExpectOneWarningAndASummary(result, "Stored settings folder " + folder.string() + " cannot be used", c.Reason,
                                c.Summary);
    EXPECT_NE(result.Err.find("in memory only and nothing is saved"), std::string::npos) << result.Err;
    EXPECT_EQ(ReadFile(folder / "settings.json"), before);
}

// Serves two rows: the file itself given as the data folder, and a path below it, which cannot be
// created because its parent is not a folder.
fs::path AFile(const fs::path& scratch) {
    const fs::path file = scratch / "file";
    ArcheryRunnerTest::WriteFile(file, "a regular file");
    return file;
}

// Holds a stored level, so the summary shows that the values were still read.
fs::path ReadOnlyFolder(const fs::path& scratch) {
    const fs::path folder = scratch / "read-only";
    fs::create_directories(folder);
    // Written before the permissions are taken away, since afterwards the file could not be
    // created.
    ArcheryRunnerTest::WriteFile(folder / "settings.json", R"({"ints": {"Level": 7}})");
    // Read and execute for all, write for none: files inside can still be found and opened, but
    // none can be added.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    return folder;
}

// Opening a FIFO waits for a writer that never comes, unless it is opened without blocking.
fs::path FifoAsTheLockFile(const fs::path& scratch) {
    const fs::path folder = scratch / "fifo-lock";
    fs::create_directories(folder);
    ArcheryRunnerTest::WriteFile(folder / "settings.json", R"({"ints": {"Level": 7}})");
    // Expected, not asserted: the ASSERT macros return without a value and so do not compile in a
    // function that returns a path.
    EXPECT_EQ(::mkfifo((folder / "settings.lock").c_str(), 0644), 0);
    return folder;
}

// The summaries tell the cases apart. Where the settings can still be read, level 7 shows up
// although nothing can be saved; the other rows fall back to the defaults. /proc is a folder that
// exists but refuses new files even to root.
INSTANTIATE_TEST_SUITE_P(
    Folders, UnusableFolderTest,
    ::testing::Values(UnusableFolder{"AFile", AFile, "it is not a folder", DEFAULTS},
                      UnusableFolder{"APathUnderAFile", [](const fs::path& scratch) { return AFile(scratch) / "data"; },
                                     "it cannot be created", DEFAULTS},
                      UnusableFolder{"Proc", [](const fs::path&) { return fs::path("/proc"); },
                                     "lock file /proc/settings.lock cannot be opened", DEFAULTS},
                      UnusableFolder{"FifoAsTheLockFile", FifoAsTheLockFile,
                                     "settings.lock is not a regular file (a FIFO, socket, device or folder)",
                                     "level 7, won 0, lost 0, score 0, best score 0, frames 10,"},
                      UnusableFolder{"ReadOnly", ReadOnlyFolder, "it is not writable",
                                     "level 7, won 0, lost 0, score 0, best score 0, frames 10,", true}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(ArcheryRunnerTest, AFolderAnotherInstanceHoldsIsReadButNotWritten) {
    const std::string stored = R"({"ints": {"Level": 4, "BestScore": 9}})";
    WriteFile(DataDir() / "settings.json", stored);
    // Opening creates the lock file if needed. O_CLOEXEC keeps this descriptor out of the child,
    // which has to open the file and try for the lock itself.
    const int lock = ::open((DataDir() / "settings.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(lock, 0);
    // The lock belongs to this open of the file, so the child's separate open conflicts with it.
    // It must be held until the run is over; closing the descriptor releases it.
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    const Result result = Run({"--headless", "--frames", "10", "--data-dir", DataDir().string()});
    ::close(lock);

    ExpectOneWarningAndASummary(result, "Stored settings folder " + DataDir().string(),
                                "is in use by another instance of the game",
                                "level 4, won 0, lost 0, score 0, best score 9, frames 10,");
    // The level and best score were read, but the file must stay as the instance holding the lock
    // left it.
    EXPECT_EQ(ReadFile(DataDir() / "settings.json"), stored);
}

TEST_F(ArcheryRunnerTest, WithoutAnyDataFolderItSaysSoOnceAndRuns) {
    // No --data-dir is passed, and the two entries override the environment of the tests, so the
    // folder of whoever runs them is not used.
    const Result result =
        Run({"--headless", "--frames", "10"}, {"XDG_DATA_HOME=", "HOME="}, Testing::ChildProcess::Limits{});
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    // Compared as a whole and without the shared helper, because this line begins with the
    // program's name and not with "warning: ".
    EXPECT_EQ(
        ArcheryRunnerTest::Lines(result.Err),
        (std::vector<std::string>{"archery-runner: warning: no data folder (neither XDG_DATA_HOME nor HOME is set, "
                                  "and no --data-dir); settings stay in memory only and nothing is saved this run"}));
    EXPECT_TRUE(result.Out.starts_with(DEFAULTS)) << result.Out;
}

}  // namespace
