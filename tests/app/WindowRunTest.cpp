/*
 * Runs the game as a child process, mostly with SDL's offscreen driver, and judges it by its exit
 * code, its summary on standard output, its error messages and the files it leaves. The tests
 * cover winning and saving, being killed in mid-run, recording and replaying, screenshots, and the
 * cases where no window or GL context can be had. Successful runs print a summary line; the
 * failing ones checked for it must print nothing there.
 */
#include "ArcheryRunnerTest.h"

#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Result = Testing::ChildProcess::Result;
using namespace std::chrono_literals;

// The game in an offscreen window, or drawing a headless screenshot: a real GL context on the
// CPU, which maps more than a plain run and takes real time.
class WindowRunTest : public ArcheryRunnerTest {
protected:
    // The environment is taken by value, so the driver is added to a copy. Tests that need another
    // driver or other limits call Run directly.
    Result RunDrawing(const std::vector<std::string>& arguments, std::vector<std::string> environment = {}) {
        environment.push_back("SDL_VIDEODRIVER=offscreen");
        return Run(arguments, environment, DRAWING_LIMITS);
    }
    // 8 shifted left by 30 is 8 GiB; the shift is done in size_t because the result does not fit
    // in an int.
    static inline const Testing::ChildProcess::Limits DRAWING_LIMITS{.Timeout = 60s,
                                                                     .MemoryBytes = std::size_t{8} << 30};
};

TEST_F(WindowRunTest, TheAutopilotWinsALevelInTheWindowAndTheWonLevelIsSaved) {
    const Result result = RunDrawing({"--autoplay", "--levels", "1", "--data-dir", DataDir().string()});
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    // rfind with position 0 can match only at the start, so this tests for a prefix without
    // searching the whole output. The summary says level 2 because winning level 1 moves the game
    // on.
    EXPECT_EQ(result.Out.rfind("level 2, won 1, lost 0,", 0), 0u) << result.Out;
    EXPECT_NE(ReadFile(DataDir() / "settings.json").find("\"Level\": 2"), std::string::npos)
        << ReadFile(DataDir() / "settings.json");
}

// A phone kills an app without notice: a window run killed the moment its best score reaches the
// data folder has stored the level it reached with it, and the next run starts there.
TEST_F(WindowRunTest, ARunKilledWhenTheBestScoreIsStoredStartsAgainAtTheNextLevel) {
    // The watch is in place before the child starts, so no store can slip past it. The descriptor
    // does not block when there is nothing to read, and it is closed on exec so the child does not
    // inherit it.
    const int changes = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(changes, 0) << std::strerror(errno);
    // Covers both a file written in place and closed, and one written elsewhere and renamed into
    // the folder. The folder must already exist, or the call fails.
    ASSERT_GE(::inotify_add_watch(changes, DataDir().c_str(), IN_CLOSE_WRITE | IN_MOVED_TO), 0) << std::strerror(errno);
    const fs::path settings = DataDir() / "settings.json";
    std::string storedWhenKilled;
    Testing::ChildProcess::Limits limits = DRAWING_LIMITS;
    limits.WakeDescriptor = changes;
    // The text read is kept outside the lambda, so after the kill it holds what the last check saw
    // and can be shown in the failure messages. Until the first store there is no file, which
    // counts as empty text and lets the run go on.
    limits.KillWhen = [&] {
        storedWhenKilled = fs::exists(settings) ? ReadFile(settings) : "";
        return storedWhenKilled.find("\"BestScore\": 100") != std::string::npos;
    };
    // Run is called directly because RunDrawing would use DRAWING_LIMITS, without the wake
    // descriptor and the kill condition. There is no --levels or --frames here: the kill is meant
    // to end the run.
    const Result killed = Run({"--autoplay", "--data-dir", DataDir().string()}, {"SDL_VIDEODRIVER=offscreen"}, limits);
    ::close(changes);
    // Tells the kill asked for by KillWhen from a run that ended in some other way, such as by its
    // time limit.
    ASSERT_TRUE(killed.KilledWhenAsked) << killed.Describe() << "\n" << killed.Err << "\n" << storedWhenKilled;
    EXPECT_EQ(killed.Signal, SIGKILL);
    EXPECT_EQ(killed.Out, "") << "it was killed before it could sum up";

    // Wins and score start at zero in a new run, so level 2 and best score 100 can only come from
    // the data folder the killed run left.
    const Result next = Run({"--headless", "--frames", "1", "--data-dir", DataDir().string()});
    ASSERT_TRUE(next.Exited(0)) << next.Describe() << "\n" << next.Err;
    EXPECT_TRUE(next.Out.starts_with("level 2, won 0, lost 0, score 0, best score 100,"))
        << next.Out << storedWhenKilled;
}

TEST_F(WindowRunTest, AWindowedRunStopsAtItsFramesAndSumsUpAsHeadless) {
    const Result result = RunDrawing({"--frames", "30", "--window", "270x480", "--data-dir", DataDir().string()});
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    EXPECT_EQ(result.Out.rfind("level 1, won 0, lost 0, score 0, best score 0, frames 30, simulated ", 0), 0u)
        << result.Out;
}

TEST_F(WindowRunTest, WithoutAnyDisplayTheWindowCannotOpenAndTheRunSaysSo) {
    // With the x11 driver named and DISPLAY empty, SDL has no server to connect to. The offscreen
    // driver must not be set here, as it would open a window without any display.
    const Result result = Run({"--frames", "30", "--data-dir", DataDir().string()},
                              {"SDL_VIDEODRIVER=x11", "DISPLAY=", "WAYLAND_DISPLAY="}, {});
    EXPECT_TRUE(result.Exited(1)) << result.Describe();
    EXPECT_NE(result.Err.find("cannot open the game's window (--headless plays without one)"), std::string::npos)
        << result.Err;
    EXPECT_EQ(result.Out, "");
}

TEST_F(WindowRunTest, WhereNoGlContextCanBeHadAHeadlessScreenshotSaysSoAndFails) {
    const fs::path shot = scratch.Path() / "shot.png";
    // SDL loads its EGL library from the path in this variable; as nothing is there, the offscreen
    // driver starts but cannot give a GL context.
    const Result result =
        RunDrawing({"--headless", "--screenshot", shot.string(), "--at-frame", "2", "--data-dir", DataDir().string()},
                   {"SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so"});
    EXPECT_TRUE(result.Exited(1)) << result.Describe();
    EXPECT_NE(result.Err.find("No OpenGL 3.3 window"), std::string::npos) << result.Err;
    EXPECT_EQ(result.Out, "");
    // A failed run must not leave a picture behind that could be taken for a result.
    EXPECT_FALSE(fs::exists(shot));
}

// A recorded run in a window steps its frames as a headless one does, so the replay matches it.
TEST_F(WindowRunTest, AWindowedRecordingReplaysHeadlessToTheSameEnd) {
    const fs::path recording = scratch.Path() / "run.jsonl";
    const Result recorded =
        RunDrawing({"--autoplay", "--frames", "300", "--record", recording.string(), "--data-dir", DataDir().string()});
    ASSERT_TRUE(recorded.Exited(0)) << recorded.Describe() << "\n" << recorded.Err;
    // The recorded run may have stored settings in DataDir(), and a replay that began from them
    // could start at another level or best score.
    Testing::TemporaryFolder fresh;
    const Result replayed =
        Run({"--headless", "--frames", "300", "--replay", recording.string(), "--data-dir", fresh.Path().string()});
    ASSERT_TRUE(replayed.Exited(0)) << replayed.Describe() << "\n" << replayed.Err;
    // Wall time differs between equal runs, so a part such as ", wall 5.03 s" is cut out before
    // the summaries are compared.
    const auto withoutWall = [](const std::string& out) {
        return std::regex_replace(out, std::regex(R"(, wall \d+\.\d\d s)"), "");
    };
    EXPECT_EQ(withoutWall(replayed.Out), withoutWall(recorded.Out));
    // Without a state hash in the summary the comparison above would say little about the world
    // itself.
    EXPECT_NE(recorded.Out.find("state "), std::string::npos) << recorded.Out;
}

// SDL falls back to a driver that draws nowhere (offscreen) where it finds no display; a window
// there would play unseen and could not be closed.
TEST_F(WindowRunTest, AWindowIsNotOpenedWhereNobodyCouldSeeIt) {
    // An empty driver name leaves the choice to SDL. RunDrawing would name the offscreen driver
    // and so ask for what this test expects to be refused.
    const Result result = Run({"--frames", "30", "--data-dir", DataDir().string()},
                              {"SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR="}, DRAWING_LIMITS);
    EXPECT_TRUE(result.Exited(1)) << result.Describe();
    EXPECT_NE(result.Err.find("cannot open the game's window (--headless plays without one)"), std::string::npos)
        << result.Err;
    // Nor does a library looking for a Wayland compositor there is no way to reach speak first.
    EXPECT_EQ(result.Err.find("XDG_RUNTIME_DIR"), std::string::npos) << result.Err;
    EXPECT_EQ(result.Out, "");
}

TEST_F(WindowRunTest, AHeadlessScreenshotIsAPngOfTheAskedSizeShowingTheScene) {
    const fs::path shot = scratch.Path() / "shot.png";
    // The display variables are emptied to show that a headless screenshot needs no display, only
    // the offscreen driver.
    const Result result = RunDrawing({"--headless", "--level", "5", "--window", "270x480", "--screenshot",
                                      shot.string(), "--at-frame", "10", "--data-dir", DataDir().string()},
                                     {"DISPLAY=", "WAYLAND_DISPLAY="});
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    EXPECT_EQ(result.Out.rfind("level 5, won 0, lost 0, score 0, best score 0, frames 10,", 0), 0u)
        << "the run ends with its screenshot\n"
        << result.Out;
    const std::unique_ptr<Engine::Texture2D> image = Engine::Texture2D::LoadPng(shot);
    // Stops the test on a wrong size.
    ASSERT_EQ(image->Width(), 270);
    ASSERT_EQ(image->Height(), 480);
    // Gathers the distinct colours, leaving alpha out; a frame that was only cleared would give a
    // single one.
    std::set<std::tuple<int, int, int>> colours;
    for (const Engine::Color32& pixel : image->GetPixels32()) colours.insert({pixel.r, pixel.g, pixel.b});
    EXPECT_GT(colours.size(), 8u) << "a scene, not one cleared colour";
}

TEST_F(WindowRunTest, AWindowedScreenshotIsTheWindowsFrameAndEndsTheRun) {
    const fs::path shot = scratch.Path() / "window.png";
    const Result result = RunDrawing(
        {"--window", "300x200", "--screenshot", shot.string(), "--at-frame", "5", "--data-dir", DataDir().string()});
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    // No --frames is given, so a run of exactly 5 frames was ended by the screenshot.
    EXPECT_NE(result.Out.find(", frames 5, "), std::string::npos) << result.Out;
    const std::unique_ptr<Engine::Texture2D> image = Engine::Texture2D::LoadPng(shot);
    EXPECT_EQ(image->Width(), 300);
    EXPECT_EQ(image->Height(), 200);
}

TEST_F(WindowRunTest, AScreenshotRunThatEndsBeforeItsFrameFails) {
    const fs::path shot = scratch.Path() / "late.png";
    // The single level is over long before frame 50000, so the run ends with the picture still
    // owed.
    const Result result = RunDrawing({"--headless", "--autoplay", "--levels", "1", "--screenshot", shot.string(),
                                      "--at-frame", "50000", "--data-dir", DataDir().string()});
    EXPECT_TRUE(result.Exited(1)) << result.Describe();
    EXPECT_NE(result.Err.find("before --at-frame 50000"), std::string::npos) << result.Err;
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_NE(ReadFile(DataDir() / "settings.json").find("\"Level\": 2"), std::string::npos)
        << "the level won on the way is saved all the same";
}

}  // namespace
