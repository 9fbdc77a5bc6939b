#include "ArcheryRunnerTest.h"
#include "ScreenshotRegions.h"

#include "engine/core/Color32.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

// The log console and the statistics overlay of a real run, switched on the way a tester does it:
// four-second holds on the hidden areas in the two top corners, replayed as the run's pointer
// input. The screenshot is then read by regions.
namespace {

using namespace std::chrono_literals;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// Pixels from the bottom-left corner; each corner area is 80 x 80 pixels on this screen.
constexpr const char* BOTH_HOLDS = R"({"frame":10,"event":"TouchDown","finger":0,"x":20.0,"y":940.0}
{"frame":260,"event":"TouchUp","finger":0,"x":20.0,"y":940.0}
{"frame":270,"event":"TouchDown","finger":0,"x":520.0,"y":940.0}
{"frame":520,"event":"TouchUp","finger":0,"x":520.0,"y":940.0}
)";

class DebugToolsScreenshotTest : public ArcheryRunnerTest {
protected:
    void Shoot(const std::string& holdsText, int frame) {
        const std::filesystem::path holds = scratch.Path() / "holds.jsonl";
        WriteFile(holds, holdsText);
        const std::filesystem::path shot = scratch.Path() / "tools.png";
        const Testing::ChildProcess::Result result =
            Run({"--headless", "--level", "1", "--replay", holds.string(), "--screenshot", shot.string(), "--at-frame",
                 std::to_string(frame), "--data-dir", DataDir().string()},
                {"SDL_VIDEODRIVER=offscreen"}, {.Timeout = 60s, .MemoryBytes = std::size_t{8} << 30});
        ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
        log = result.Err;
        image = Engine::Texture2D::LoadPng(shot);
        ASSERT_EQ(image->Width(), WIDTH);
        ASSERT_EQ(image->Height(), HEIGHT);
    }

    std::string log;
    std::unique_ptr<Engine::Texture2D> image;
};

TEST_F(DebugToolsScreenshotTest, ShowsTheConsoleWithTheRunsLogLinesAtTheTopAndTheStatisticsAtTheBottom) {
    ASSERT_NO_FATAL_FAILURE(Shoot(BOTH_HOLDS, 560));
    const ScreenshotRegions regions(*image);
    EXPECT_NE(log.find("Debug tool 'Log Console' shown by 'Console Hold'"), std::string::npos) << log;
    EXPECT_NE(log.find("Debug tool 'Stats Monitor' shown by 'Stats Hold'"), std::string::npos) << log;

    // The window last switched on has the focus and the lighter title bar.
    const auto title = [](Engine::Color32 p) {
        return ScreenshotRegions::Near(p, {41, 74, 122, 255}, 12) || ScreenshotRegions::Near(p, {10, 10, 10, 255}, 8);
    };
    const auto letters = [](Engine::Color32 p) { return p.r > 180 && p.g > 180 && p.b > 180; };
    const auto dark = [](Engine::Color32 p) { return p.r < 100 && p.g < 100 && p.b < 110; };
    const auto blue = [](Engine::Color32 p) { return p.b > 200 && p.r < 120 && p.g < 170; };

    // The console across the upper half, leaving the top tenth (the hold areas, the progress bar)
    // free: its title bar, its two log lines in light letters, and below them its dark window
    // over the start panel's title.
    EXPECT_EQ(regions.Count(0, 0, WIDTH, 90, title), 0);
    EXPECT_GE(regions.Count(12, 100, 528, 116, title), ScreenshotRegions::Area(12, 100, 528, 116) * 8 / 10);
    EXPECT_GE(regions.Count(16, 164, 524, 184, letters), 300) << "the first log line";
    EXPECT_GE(regions.Count(16, 187, 524, 207, letters), 300) << "the second log line";
    EXPECT_LE(regions.Count(16, 215, 524, 470, letters), 20) << "no third line; the title under the window is dimmed";
    EXPECT_GE(regions.Count(16, 215, 524, 470, dark), ScreenshotRegions::Area(16, 215, 524, 470) * 9 / 10);

    // The statistics at the bottom left: title bar, and lines of figures above and below the graph.
    EXPECT_GE(regions.Count(12, 726, 424, 746, title), ScreenshotRegions::Area(12, 726, 424, 746) * 7 / 10);
    EXPECT_GE(regions.Count(14, 756, 424, 776, letters), 300) << "FPS and frame time";
    EXPECT_GE(regions.Count(14, 853, 424, 898, letters), 500) << "objects, draw calls and heap";
    EXPECT_EQ(regions.Count(440, 726, WIDTH, 862, dark), 0)
        << "the overlay leaves the right of the track free, down to the sound switch";

    // Between the two the game is still seen: the player in blue.
    EXPECT_GE(regions.Count(240, 500, 300, 590, blue), 220);
}

// The console leaves its hold area free, so the same gesture hides it again.
TEST_F(DebugToolsScreenshotTest, AThirdHoldOnTheConsolesCornerHidesIt) {
    ASSERT_NO_FATAL_FAILURE(
        Shoot(std::string(BOTH_HOLDS) + R"({"frame":530,"event":"TouchDown","finger":0,"x":20.0,"y":940.0}
{"frame":780,"event":"TouchUp","finger":0,"x":20.0,"y":940.0}
)",
              800));
    EXPECT_NE(log.find("Debug tool 'Log Console' hidden by 'Console Hold'"), std::string::npos) << log;
    const ScreenshotRegions regions(*image);
    const auto letters = [](Engine::Color32 p) { return p.r > 180 && p.g > 180 && p.b > 180; };
    const auto consoleDark = [](Engine::Color32 p) { return p.r < 60 && p.g < 60 && p.b < 60; };
    EXPECT_LE(regions.Count(16, 164, 524, 207, letters), 20) << "no log lines";
    EXPECT_LE(regions.Count(16, 215, 524, 470, consoleDark), ScreenshotRegions::Area(16, 215, 524, 470) / 10);
    EXPECT_GE(regions.Count(14, 853, 424, 898, letters), 500) << "the statistics stay";
}

}  // namespace
