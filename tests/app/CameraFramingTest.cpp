/*
 * Checks that the opening view of levels 1 to 12 fits portrait screens of five shapes. For each
 * level it starts the game, collects world points around the three runners and at the lanes' outer
 * edges, and projects them through the drawing camera. The screen size is only an argument of the
 * projection, so one start of a level serves all shapes.
 */
#include "InProcessGame.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/level/LevelInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Portrait screens from the tallest phones to tablets, as width over height.
constexpr float ASPECTS[] = {9.0f / 21.0f, 9.0f / 19.5f, 9.0f / 16.0f, 2.0f / 3.0f, 3.0f / 4.0f};
// Widths follow from this height: 9 / 16 gives 540.
constexpr float SCREEN_HEIGHT = 960.0f;
// Half a runner's width with its bow, and its height; the outer edges of the side lanes.
constexpr float RUNNER_HALF_WIDTH = 0.5f;
constexpr float RUNNER_HEIGHT = 1.9f;
constexpr float LANE_EDGE = 7.0f;

class CameraFramingTest : public InProcessGame {};

TEST_F(CameraFramingTest, EveryLevelStartsWithTheLanesAndAllRunnersInViewOnEveryPortraitScreen) {
    for (int level = 1; level <= 12; ++level) {
        Start(AutoplayMode::Off, level);
        PlayUntil([] { return false; }, 2);  // two frames: the level is made and the camera placed
        Engine::World& world = session->World();
        const Engine::Ref<LevelInfo> info = world.FindObjectOfType<LevelInfo>();
        ASSERT_TRUE(info) << "level " << level;
        const Engine::Camera* camera = Engine::RenderSystem::Find(world)->DrawingCamera();
        ASSERT_NE(camera, nullptr);

        // Four corners for each of three runners plus two lane edges, 14 points per level.
        std::vector<std::pair<std::string, Engine::Vector3>> points;
        // Ends up as the z of the last runner in the list, which places the lane edges level with
        // the runners.
        float runnersZ = 0.0f;
        for (const char* name : {"Player", "Bot Left", "Bot Right"}) {
            const Engine::Transform* runner = info->GetTransform().Find(name);
            ASSERT_NE(runner, nullptr) << name << " in level " << level;
            const Engine::Vector3 at = runner->Position();
            runnersZ = at.z;
            for (const float side : {-RUNNER_HALF_WIDTH, RUNNER_HALF_WIDTH})
                for (const float up : {0.0f, RUNNER_HEIGHT})
                    points.emplace_back(name, at + Engine::Vector3{side, up, 0});
        }
        for (const float side : {-LANE_EDGE, LANE_EDGE})
            points.emplace_back("a lane's outer edge", Engine::Vector3{side, 0, runnersZ});

        for (const float aspect : ASPECTS) {
            const float width = SCREEN_HEIGHT * aspect;
            for (const auto& [what, point] : points) {
                const Engine::Vector3 screen = camera->WorldToScreenPoint(point, width, SCREEN_HEIGHT);
                // A point behind the camera can still project inside the screen's bounds, so its
                // depth is checked separately.
                EXPECT_GT(screen.z, 0.0f);
                // Both edges count as inside. The message gives the point and the screen, as many
                // combinations share this line.
                EXPECT_TRUE(screen.x >= 0 && screen.x <= width && screen.y >= 0 && screen.y <= SCREEN_HEIGHT)
                    << what << " at " << point.ToString() << " falls at " << screen.ToString() << " on a " << width
                    << " x " << SCREEN_HEIGHT << " screen in level " << level;
            }
        }
    }
}

}  // namespace
