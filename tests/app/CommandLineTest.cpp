#include "app/CommandLine.h"

#include "game/level/LevelTracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Accepted {
    const char* Name;
    std::vector<std::string> Arguments;
    std::function<void(const CommandLine&)> Check;
};

class AcceptedCommandLineTest : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedCommandLineTest, SetsWhatItNames) { GetParam().Check(CommandLine::Parse(GetParam().Arguments)); }

INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedCommandLineTest,
    ::testing::Values(
        Accepted{"NothingPlaysTheDefaultFrames", {},
                 [](const CommandLine& c) {
                     EXPECT_EQ(c.Autoplay, AutoplayMode::Off);
                     EXPECT_EQ(c.FrameLimit(), CommandLine::DEFAULT_FRAMES);
                     EXPECT_FALSE(c.Level || c.Levels || c.RecordFile || c.ReplayFile);
                 }},
        Accepted{"AutoplayAlone", {"--autoplay"}, [](const CommandLine& c) { EXPECT_EQ(c.Autoplay, AutoplayMode::Play); }},
        Accepted{"AutoplayIdle", {"--autoplay=idle"},
                 [](const CommandLine& c) { EXPECT_EQ(c.Autoplay, AutoplayMode::Idle); }},
        Accepted{"LevelsAloneCapTheFramesPerLevel", {"--headless", "--levels", "12"},
                 [](const CommandLine& c) {
                     EXPECT_EQ(c.Levels, 12);
                     EXPECT_EQ(c.FrameLimit(), 12 * CommandLine::FRAMES_PER_LEVEL_CAP);
                 }},
        Accepted{"FramesCapTheLevels", {"--headless", "--levels=2", "--frames=50"},
                 [](const CommandLine& c) { EXPECT_EQ(c.FrameLimit(), 50); }},
        Accepted{"LevelBounds", {"--level", std::to_string(LevelTracker::MAX_LEVEL)},
                 [](const CommandLine& c) { EXPECT_EQ(c.Level, LevelTracker::MAX_LEVEL); }},
        Accepted{"RecordAndReplayTogether", {"--replay", "in.jsonl", "--record=out dir/run.jsonl"},
                 [](const CommandLine& c) {
                     EXPECT_EQ(c.ReplayFile, std::filesystem::path("in.jsonl"));
                     EXPECT_EQ(c.RecordFile, std::filesystem::path("out dir/run.jsonl")) << "a path, taken as it is";
                 }}),
    [](const auto& info) { return std::string(info.param.Name); });

struct Refused {
    const char* Name;
    std::vector<std::string> Arguments;
    const char* Named;
};

class RefusedCommandLineTest : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedCommandLineTest, SaysWhatIsWrong) {
    try {
        CommandLine::Parse(GetParam().Arguments);
        FAIL() << "accepted";
    } catch (const CommandLine::Error& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().Named), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommandLineTest,
    ::testing::Values(Refused{"LevelZero", {"--level", "0"}, "--level needs a level from 1 to 100000, got 0"},
                      Refused{"LevelAboveTheHighest", {"--level=100001"}, "got 100001"},
                      Refused{"LevelNotANumber", {"--level", "two"}, "'two'"},
                      Refused{"LevelTwice", {"--level", "2", "--level", "3"}, "--level is given more than once"},
                      Refused{"LevelsZero", {"--levels", "0"}, "--levels needs at least 1 level"},
                      Refused{"LevelsOverflowingTheFrameCap", {"--levels", "9223372036854775807"}, "too large"},
                      Refused{"AutoplayWithAnUnknownStyle", {"--autoplay=fast"}, "'fast'"},
                      Refused{"AutoplayTwice", {"--autoplay", "--autoplay=idle"}, "more than once"},
                      Refused{"AutoplayStyleAsASeparateWord", {"--autoplay", "idle"}, "unexpected argument 'idle'"},
                      Refused{"ReplayWithAutoplay", {"--replay", "run.jsonl", "--autoplay"}, "--replay"},
                      Refused{"RecordWithoutAFile", {"--record="}, "--record needs a file"},
                      Refused{"ReplayWithoutAValue", {"--replay"}, "--replay needs a value"},
                      Refused{"HeadlessWithoutFramesOrLevels", {"--headless", "--autoplay"}, "--levels"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
