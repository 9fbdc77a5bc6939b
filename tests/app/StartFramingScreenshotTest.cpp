#include "ArcheryRunnerTest.h"
#include "ScreenshotRegions.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/Color32.h"
#include "engine/render/Gradient.h"
#include "engine/render/Texture2D.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinTag.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

// The start of a level as the game draws it in windows of every shape a phone or a desktop gives:
// the lanes run out of the bottom of the screen, so the runners stand on a track rather than on a
// slab floating over the sky.
namespace {

using namespace std::chrono_literals;

struct Window {
    int Width;
    int Height;
    bool Portrait;
};

// Portrait phones from 9:21 to tablets at 3:4, and the landscape windows the panels are laid out for.
constexpr Window WINDOWS[] = {
    {450, 1050, true},   // 9:21
    {480, 1040, true},   // 9:19.5
    {540, 960, true},    // 9:16
    {640, 960, true},    // 2:3
    {720, 960, true},    // 3:4
    {960, 540, false},   // 16:9
    {1050, 450, false},  // 21:9
};
constexpr int LEVELS[] = {1, 5, 12, 30};
// Rows at the foot of the screen, below the sound switches.
constexpr int BOTTOM_ROWS = 12;
// How near a pixel must be to the sky's lowest colour to count as bare background.
constexpr int SKY_TOLERANCE = 8;
// In a portrait window the foot of the screen shows the lanes and the two gaps between them,
// about a quarter of the width at 9:21; the rest must be track.
constexpr int PORTRAIT_TRACK_PERCENT = 60;

class StartFramingScreenshotTest : public ArcheryRunnerTest {
protected:
    StartFramingScreenshotTest() : content(world.World(), ARCHERY_CONTENT_DIR) { content.LoadProject(); }

    // The colour the sky gradient gives the bottom row of the screen in the level's palette.
    Engine::Color32 SkyAtTheBottom(int level) {
        const Engine::Ref<Skin> skin = content.LoadAsset<Skin>("skins/" + PaletteOf(level) + ".json");
        return skin->GetGradient(SkinTag{"Fog", SkinTag::SkinTagType::Gradient})->Evaluate(0.0f);
    }

    Testing::TestWorld world{Testing::TestWorld::Systems::None};
    Engine::ContentLibrary content;
};

TEST_F(StartFramingScreenshotTest, TheLanesRunOutOfTheBottomOfEveryWindowAtTheStart) {
    for (const int level : LEVELS) {
        const Engine::Color32 sky = SkyAtTheBottom(level);
        const auto bare = [sky](Engine::Color32 p) { return ScreenshotRegions::Near(p, sky, SKY_TOLERANCE); };
        for (const Window window : WINDOWS) {
            const std::string size = std::to_string(window.Width) + "x" + std::to_string(window.Height);
            const std::filesystem::path shot = scratch.Path() / ("level" + std::to_string(level) + "-" + size + ".png");
            const Testing::ChildProcess::Result result =
                Run({"--headless", "--level", std::to_string(level), "--window", size, "--screenshot", shot.string(),
                     "--at-frame", "30", "--data-dir", (DataDir() / size).string()},
                    {"SDL_VIDEODRIVER=offscreen"}, {.Timeout = 60s, .MemoryBytes = std::size_t{8} << 30});
            ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
            const std::unique_ptr<Engine::Texture2D> image = Engine::Texture2D::LoadPng(shot);
            ASSERT_EQ(image->Width(), window.Width);
            ASSERT_EQ(image->Height(), window.Height);
            const ScreenshotRegions regions(*image);
            const int top = window.Height - BOTTOM_ROWS;
            const std::string where = "level " + std::to_string(level) + " in a " + size + " window";

            // The player's lane in the middle, whatever the shape.
            const int middle = window.Width / 2, half = window.Width / 20;
            EXPECT_EQ(regions.Count(middle - half, top, middle + half, window.Height, bare), 0)
                << "the player's lane does not reach the bottom of the screen, " << where;
            if (window.Portrait) {
                const int area = ScreenshotRegions::Area(0, top, window.Width, window.Height);
                const int track = area - regions.Count(0, top, window.Width, window.Height, bare);
                EXPECT_GE(track * 100, area * PORTRAIT_TRACK_PERCENT)
                    << "the foot of the screen is bare sky, " << where;
            }
        }
    }
}

}  // namespace
