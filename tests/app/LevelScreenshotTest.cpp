#include "ArcheryRunnerTest.h"
#include "ScreenshotRegions.h"

#include "engine/core/Color32.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// What a player sees of level 1 before tapping: the game's screenshot of it, read back by
// regions of pixels. Regions and tolerances, not golden images, so a change of shading or of a
// font's hinting does not break it, while a missing or misplaced piece does.
namespace {

using namespace std::chrono_literals;

// The fog colour the far track fades into: the middle of the Sky palette's fog gradient, which
// the sky spreads from the bottom of the screen to its top.
constexpr Engine::Color32 SKY{176, 196, 222, 255};
constexpr Engine::Color32 SKY_BOTTOM{201, 215, 234, 255};
constexpr Engine::Color32 SKY_TOP{147, 169, 198, 255};

class LevelScreenshotTest : public ArcheryRunnerTest {
protected:
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;

    void SetUp() override {
        const std::filesystem::path shot = scratch.Path() / "level1.png";
        const Testing::ChildProcess::Result result =
            Run({"--headless", "--level", "1", "--screenshot", shot.string(), "--at-frame", "30", "--data-dir",
                 DataDir().string()},
                {"SDL_VIDEODRIVER=offscreen"}, {.Timeout = 60s, .MemoryBytes = std::size_t{8} << 30});
        ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
        image = Engine::Texture2D::LoadPng(shot);
        ASSERT_EQ(image->Width(), WIDTH);
        ASSERT_EQ(image->Height(), HEIGHT);
    }

    int Count(int left, int top, int right, int bottom, const std::function<bool(Engine::Color32)>& test) const {
        return ScreenshotRegions(*image).Count(left, top, right, bottom, test);
    }
    static int Area(int left, int top, int right, int bottom) {
        return ScreenshotRegions::Area(left, top, right, bottom);
    }
    static bool Near(Engine::Color32 pixel, Engine::Color32 colour, int tolerance) {
        return ScreenshotRegions::Near(pixel, colour, tolerance);
    }

    std::unique_ptr<Engine::Texture2D> image;
};

TEST_F(LevelScreenshotTest, ShowsTheSkyTheTrackThePlayerAndTheStartPanel) {
    ASSERT_TRUE(image);
    // Above the far end of the track, left of the finish, the camera sees only sky, darkening
    // upwards as the gradient runs from the bottom of the screen to its top.
    for (int row = 0; row < 40; row += 8) {
        const float height = 1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(HEIGHT);
        const Engine::Color32 expected = Engine::Color32::Lerp(SKY_BOTTOM, SKY_TOP, height);
        const auto sky = [expected](Engine::Color32 p) { return Near(p, expected, 4); };
        EXPECT_GE(Count(100, row, 200, row + 1, sky), Area(100, row, 200, row + 1) * 99 / 100) << "row " << row;
    }
    const auto switchBack = [](Engine::Color32 p) { return p.r < 130 && p.g < 140 && p.b < 160; };
    EXPECT_GE(Count(20, 880, 170, 930, switchBack), Area(20, 880, 170, 930) / 2) << "the music switch";
    EXPECT_GE(Count(370, 880, 520, 930, switchBack), Area(370, 880, 520, 930) / 2) << "the sound switch";

    // The player's lane below the start panel's lower text, down to the bottom of the screen
    // between the sound switches: a grey-blue surface darker than the sky.
    const auto track = [](Engine::Color32 p) {
        return p.b > p.r + 20 && p.r < SKY.r - 25 && p.g < SKY.g - 25 && p.r > 60;
    };
    for (int row = 662; row < HEIGHT; row += 20)
        EXPECT_GE(Count(200, row, 340, row + 1, track), Area(200, row, 340, row + 1) * 9 / 10) << "row " << row;

    // The player in blue, standing in the middle of the lower half (its tunic and hood; the camera
    // frames all three lanes, so the runner stands a little smaller than the lane's width).
    const auto blue = [](Engine::Color32 p) { return p.b > 200 && p.r < 120 && p.g < 170; };
    EXPECT_GE(Count(240, 500, 300, 590, blue), 220);
    EXPECT_EQ(Count(0, 500, 180, 590, blue) + Count(360, 500, WIDTH, 590, blue), 0) << "the bots wear red";

    // The start panel's title across the upper third and its call to tap below the player: white
    // letters with their dark outline.
    const auto white = [](Engine::Color32 p) { return p.r > 240 && p.g > 240 && p.b > 240; };
    const auto outline = [](Engine::Color32 p) { return p.r < 90 && p.g < 100 && p.b < 120; };
    EXPECT_GE(Count(50, 195, 490, 265, white), 2000);
    EXPECT_GE(Count(50, 195, 490, 265, outline), 300);
    EXPECT_GE(Count(150, 605, 390, 660, white), 1000);
    EXPECT_GE(Count(150, 605, 390, 660, outline), 150);
    // The best score in gold below the title.
    const auto gold = [](Engine::Color32 p) { return p.r > 200 && p.g > 160 && p.b < 140; };
    EXPECT_GE(Count(200, 305, 340, 355, gold), 300);

    // The win panel is closed: its green button does not cover the lower track.
    const auto green = [](Engine::Color32 p) { return p.g > 170 && p.r < 120 && p.b < 140; };
    EXPECT_EQ(Count(120, 735, 420, 825, green), 0);
}

}  // namespace
