/*
 * Runs argument lists through CommandLine::Parse and checks what comes back: the parsed values for
 * lists it must accept, the text of the thrown CommandLine::Error for lists it must refuse. Two
 * tables of rows drive two parameterized tests, and a new case is a new row with no test code of
 * its own. An accepted row brings its own check, because the fields of interest differ; a refused
 * row brings only a piece of the expected message. Many rows come in pairs, one on each side of a
 * limit.
 */
#include "app/CommandLine.h"

#include "game/level/LevelTracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A row of arguments that must parse. Name becomes part of the test's name, so it has to be unique
// within the table and made of letters, digits and underscores, or GoogleTest rejects it.
struct Accepted {
    const char* Name;
    std::vector<std::string> Arguments;
    // Makes its own expectations on the parsed result. It gets a reference to a temporary that
    // dies when the call returns, so it must not keep it.
    std::function<void(const CommandLine&)> Check;
};

class AcceptedCommandLineTest : public ::testing::TestWithParam<Accepted> {};

// The parsed object lives until the end of the full expression, long enough for the check. If
// Parse throws instead, the exception leaves the test body and GoogleTest reports it as a failure.
TEST_P(AcceptedCommandLineTest, SetsWhatItNames) { GetParam().Check(CommandLine::Parse(GetParam().Arguments)); }

// Several rows together pin how FrameLimit is chosen. --frames decides when it is given (50 beats
// --levels=2, and 600 beats --at-frame=5); otherwise a headless --levels N gives N times
// FRAMES_PER_LEVEL_CAP; otherwise --at-frame is the last frame. A windowed --levels sets no limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedCommandLineTest,
    ::testing::Values(
        Accepted{"NothingOpensAWindowThatPlaysUntilClosed",
                 {},
                 [](const CommandLine& c) {
                     EXPECT_FALSE(c.Headless);
                     EXPECT_EQ(c.Autoplay, AutoplayMode::Off);
                     // An empty optional means that no number of frames ends the run, which is
                     // different from a limit of 0.
                     EXPECT_EQ(c.FrameLimit(), std::nullopt);
                     // One expectation covers all six options, so a failure tells that one of them
                     // was set but not which.
                     EXPECT_FALSE(c.Level || c.Levels || c.RecordFile || c.ReplayFile || c.Window || c.ScreenshotFile);
                 }},
        Accepted{
            "AWindowedRunForLevelsHasNoFrameCap",
            {"--levels", "2"},
            [](const CommandLine& c) { EXPECT_EQ(c.FrameLimit(), std::nullopt) << "a person may take their time"; }},
        Accepted{"WindowSize",
                 {"--window", "720x1280"},
                 [](const CommandLine& c) {
                     // The extra parentheses are needed: the preprocessor does not treat braces as
                     // grouping, so the comma between 720 and 1280 would otherwise split the
                     // macro's arguments.
                     EXPECT_EQ(c.Window, (CommandLine::WindowSize{720, 1280}));
                 }},
        Accepted{"WindowSizeAtTheLargest",
                 {"--window=1x" + std::to_string(CommandLine::MAX_WINDOW_SIDE)},
                 [](const CommandLine& c) {
                     // Covers the smallest and the largest side in one row. The constant has to
                     // agree with the refused rows, which spell out the range 1 to 16384 and turn
                     // down 16385.
                     EXPECT_EQ(c.Window, (CommandLine::WindowSize{1, CommandLine::MAX_WINDOW_SIDE}));
                 }},
        Accepted{"AHeadlessScreenshotEndsTheRunAtItsFrame",
                 {"--headless", "--screenshot", "shot.png", "--at-frame", "120"},
                 [](const CommandLine& c) {
                     EXPECT_EQ(c.ScreenshotFile, std::filesystem::path("shot.png"));
                     EXPECT_EQ(c.ScreenshotFrame, 120);
                     // Neither --frames nor --levels is given, so the frame of the screenshot is
                     // also what satisfies the demand that a headless run has an end.
                     EXPECT_EQ(c.FrameLimit(), 120);
                 }},
        Accepted{"FramesRunOnAfterTheScreenshot",
                 {"--headless", "--at-frame=5", "--frames=600", "--screenshot=a.png"},
                 [](const CommandLine& c) { EXPECT_EQ(c.FrameLimit(), 600); }},
        Accepted{"ScreenshotOnTheLastFrame",
                 {"--headless", "--at-frame=600", "--frames=600", "--screenshot=a.png"},
                 [](const CommandLine& c) { EXPECT_EQ(c.FrameLimit(), 600); }},
        Accepted{"LevelsRunOnAfterTheScreenshot",
                 {"--headless", "--levels=2", "--screenshot=a.png", "--at-frame=5"},
                 [](const CommandLine& c) { EXPECT_EQ(c.FrameLimit(), 2 * CommandLine::FRAMES_PER_LEVEL_CAP); }},
        Accepted{"AWindowedScreenshotEndsTheRunToo",
                 {"--screenshot=a.png", "--at-frame=30"},
                 [](const CommandLine& c) { EXPECT_EQ(c.FrameLimit(), 30); }},
        Accepted{"WatchIsOffUnlessAsked",
                 {"--headless", "--frames=1"},
                 [](const CommandLine& c) { EXPECT_FALSE(c.Watch); }},
        Accepted{"Watch", {"--headless", "--frames=1", "--watch"}, [](const CommandLine& c) { EXPECT_TRUE(c.Watch); }},
        Accepted{"AutoplayAlone",
                 {"--autoplay"},
                 [](const CommandLine& c) { EXPECT_EQ(c.Autoplay, AutoplayMode::Play); }},
        Accepted{"AutoplayIdle",
                 {"--autoplay=idle"},
                 [](const CommandLine& c) { EXPECT_EQ(c.Autoplay, AutoplayMode::Idle); }},
        Accepted{"AutoplayNoviceWithASeed",
                 {"--autoplay=novice", "--seed", "7"},
                 [](const CommandLine& c) {
                     EXPECT_EQ(c.Autoplay, AutoplayMode::Novice);
                     // A seed is accepted only next to the novice style; the refused rows show
                     // plain --autoplay with a seed turned down. The largest seed is 4294967295,
                     // the top of an unsigned 32-bit integer, and one more is refused.
                     EXPECT_EQ(c.Seed, 7u);
                 }},
        Accepted{"SeedAtTheLargest",
                 {"--autoplay=novice", "--seed=4294967295"},
                 [](const CommandLine& c) { EXPECT_EQ(c.Seed, 4294967295u); }},
        Accepted{"DifficultyReport",
                 {"--difficulty-report", "out", "--levels", "30", "--runs", "10"},
                 [](const CommandLine& c) {
                     // The report brings its own runs, so the row passes no --headless. It does
                     // need --levels, and combining it with --autoplay or --level is refused.
                     EXPECT_EQ(c.DifficultyReport, std::filesystem::path("out"));
                     EXPECT_EQ(c.Levels, 30);
                     EXPECT_EQ(c.Runs, 10);
                 }},
        Accepted{"LevelsAloneCapTheFramesPerLevel",
                 {"--headless", "--levels", "12"},
                 [](const CommandLine& c) {
                     EXPECT_EQ(c.Levels, 12);
                     // The limit is derived, not stored from an argument: 12 levels allow 12 times
                     // the cap for one level. The refused row with 9223372036854775807 levels
                     // guards this product against overflow.
                     EXPECT_EQ(c.FrameLimit(), 12 * CommandLine::FRAMES_PER_LEVEL_CAP);
                 }},
        Accepted{"FramesCapTheLevels",
                 {"--headless", "--levels=2", "--frames=50"},
                 [](const CommandLine& c) { EXPECT_EQ(c.FrameLimit(), 50); }},
        Accepted{"LevelBounds",
                 {"--level", std::to_string(LevelTracker::MAX_LEVEL)},
                 [](const CommandLine& c) { EXPECT_EQ(c.Level, LevelTracker::MAX_LEVEL); }},
        Accepted{"ReplayFile",
                 {"--replay", "in.jsonl"},
                 [](const CommandLine& c) { EXPECT_EQ(c.ReplayFile, std::filesystem::path("in.jsonl")); }},
        Accepted{"RecordFile",
                 {"--record=out dir/run.jsonl"},
                 [](const CommandLine& c) {
                     // The space and the slash must survive: the value is everything after the
                     // equals sign, with no splitting or quoting.
                     EXPECT_EQ(c.RecordFile, std::filesystem::path("out dir/run.jsonl")) << "a path, taken as it is";
                 }}),
    [](const auto& test) { return std::string(test.param.Name); });

// A row of arguments that must not parse. Its name follows the same rules as in the accepted
// table.
struct Refused {
    const char* Name;
    std::vector<std::string> Arguments;
    // A substring of the error, not the whole text. It should be specific enough to prove that the
    // intended rule fired, such as the offending value in "got 100001", since any other error
    // would also end up in the handler.
    const char* Named;
};

class RefusedCommandLineTest : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedCommandLineTest, SaysWhatIsWrong) {
    try {
        // The result is dropped, as only the exception matters here.
        CommandLine::Parse(GetParam().Arguments);
        // Reached only when Parse returned normally. FAIL records the failure and returns from the
        // test, so the handler is not involved.
        FAIL() << "accepted";
    } catch (const CommandLine::Error& error) {
        // Only CommandLine::Error is caught; an exception of another type, such as one escaping
        // from number parsing, fails the test as an uncaught exception.
        EXPECT_NE(std::string(error.what()).find(GetParam().Named), std::string::npos) << error.what();
    }
}

// The limits are written as literals here, while the accepted table uses LevelTracker::MAX_LEVEL
// and CommandLine::MAX_WINDOW_SIDE, so a changed limit means editing these rows by hand. Frame
// limits are inclusive: --at-frame=600 with --frames=600 is accepted above, while 11 with 10 is
// refused here. Options that belong together are refused in both directions, as --screenshot
// without --at-frame and the reverse.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommandLineTest,
    ::testing::Values(
        Refused{"LevelZero", {"--level", "0"}, "--level needs a level from 1 to 100000, got 0"},
        Refused{"LevelAboveTheHighest", {"--level=100001"}, "got 100001"},
        Refused{"LevelNotANumber", {"--level", "two"}, "'two'"},
        Refused{"LevelTwice", {"--level", "2", "--level", "3"}, "--level is given more than once"},
        Refused{"LevelsZero", {"--levels", "0"}, "--levels needs at least 1 level"},
        Refused{"WatchWithAValue", {"--watch=yes"}, "--watch takes no value"},
        Refused{"LevelsOverflowingTheFrameCap", {"--levels", "9223372036854775807"}, "too large"},
        Refused{"AutoplayWithAnUnknownStyle", {"--autoplay=fast"}, "'fast'"},
        Refused{"AutoplayTwice", {"--autoplay", "--autoplay=idle"}, "more than once"},
        Refused{"AutoplayStyleAsASeparateWord", {"--autoplay", "idle"}, "unexpected argument 'idle'"},
        Refused{"ReplayWithAutoplay", {"--replay", "run.jsonl", "--autoplay"}, "--replay"},
        Refused{"RecordAndReplayTogether",
                {"--replay", "in.jsonl", "--record=out.jsonl"},
                "--record writes what a player or the autopilot does; it cannot be used with --replay"},
        Refused{"RecordWithoutAFile", {"--record="}, "--record needs a file"},
        Refused{"ReplayWithoutAValue", {"--replay"}, "--replay needs a value"},
        Refused{"HeadlessWithoutFramesOrLevels", {"--headless", "--autoplay"}, "--levels"},
        Refused{"WindowWithoutHeight", {"--window", "540"}, "--window needs WIDTHxHEIGHT"},
        Refused{"WindowWithoutWidth", {"--window=x960"}, "got 'x960'"},
        Refused{"WindowWithAnEmptySide", {"--window=540x"}, "got '540x'"},
        Refused{"WindowWithThreeSides", {"--window=540x960x2"}, "got '540x960x2'"},
        Refused{"WindowWithoutArea", {"--window", "0x960"}, "each from 1 to 16384"},
        Refused{"WindowNegative", {"--window=-540x960"}, "got '-540x960'"},
        Refused{"WindowTooLarge", {"--window=16385x960"}, "got '16385x960'"},
        Refused{"WindowWithSpaces", {"--window=540 x 960"}, "got '540 x 960'"},
        Refused{"WindowWithAnUpperCaseX", {"--window=540X960"}, "got '540X960'"},
        Refused{"WindowTwice", {"--window=540x960", "--window=720x1280"}, "--window is given more than once"},
        Refused{"ScreenshotWithoutItsFrame",
                {"--headless", "--screenshot", "a.png"},
                "--screenshot needs --at-frame N"},
        Refused{"FrameWithoutItsScreenshot", {"--at-frame", "3"}, "--at-frame needs --screenshot FILE"},
        Refused{"ScreenshotOfFrameZero", {"--screenshot=a.png", "--at-frame=0"}, "--at-frame needs a frame from 1"},
        Refused{"ScreenshotFrameNotANumber", {"--screenshot=a.png", "--at-frame=last"}, "'last'"},
        Refused{"ScreenshotWithoutAFile", {"--screenshot=", "--at-frame=3"}, "--screenshot needs a file"},
        Refused{"SeedWithoutTheNovice", {"--autoplay", "--seed", "3"}, "--seed draws the novice's hand"},
        Refused{"SeedNegative", {"--autoplay=novice", "--seed=-1"}, "--seed needs a number from 0 to 4294967295"},
        Refused{"SeedTooLarge", {"--autoplay=novice", "--seed=4294967296"}, "got 4294967296"},
        Refused{"RunsWithoutAReport",
                {"--headless", "--levels=1", "--runs=3"},
                "--runs belongs to --difficulty-report"},
        Refused{"RunsZero", {"--difficulty-report=out", "--levels=1", "--runs=0"}, "--runs needs a count from 1"},
        Refused{"ReportWithoutLevels", {"--difficulty-report=out"}, "--difficulty-report needs --levels N"},
        Refused{"ReportWithAPlayer",
                {"--difficulty-report=out", "--levels=2", "--autoplay"},
                "--difficulty-report takes only --levels, --runs and --content"},
        Refused{"ReportWithAStartingLevel", {"--difficulty-report=out", "--levels=2", "--level=3"}, "takes only"},
        Refused{"ScreenshotAfterTheLastFrame",
                {"--headless", "--frames=10", "--screenshot=a.png", "--at-frame=11"},
                "--at-frame 11 is past the last frame (--frames 10)"}),
    [](const auto& test) { return std::string(test.param.Name); });

}  // namespace
