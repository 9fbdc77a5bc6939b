/*
 * Checks the projection of world points to screen pixels by the camera that the manager holds as
 * active. The fixture creates the camera and a manager pointing at it, and the tests reach it
 * through the manager's static instance. Expected values are for a 200 x 100 screen with its
 * origin at the lower left, and the result's z is the depth in front of the camera.
 */
#include "game/ui/CameraManager.h"

#include "engine/core/MathExpect.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Engine::Vector3;
using Engine::Testing::Near;

// Effects and pop-ups reach the camera through the manager and project with it.
class CameraManagerTest : public ::testing::Test {
protected:
    CameraManagerTest() {
        auto cameraObject = test.World().CreateObject("Main Camera");
        test.World().CreateObject("Cameras")->AddComponent<CameraManager>()->ActiveCamera =
            cameraObject->AddComponent<Engine::Camera>();
    }

    Engine::Camera& Active() { return *CameraManager::Instance()->ActiveCamera; }

    Testing::TestWorld test;
};

TEST_F(CameraManagerTest, PerspectiveProjectionPutsPointsOnTheScreen) {
    Engine::Camera& camera = Active();
    // At 90 degrees the half height seen equals the depth, and the half width is twice that. At
    // depth 5 the view reaches 10 sideways and 5 up, so (-10, -2.5) lands at x 0 and y 50 - 25 =
    // 25.
    camera.FieldOfView = 90;
    struct Case {
        Vector3 World;
        Vector3 Screen;
    };
    const Case cases[] = {
        {{0, 0, 10}, {100, 50, 10}},    // centre
        {{10, 0, 10}, {150, 50, 10}},   // half way to the right edge (aspect 2)
        {{0, 10, 10}, {100, 100, 10}},  // top edge
        {{-10, -2.5f, 5}, {0, 25, 5}},  // left edge, nearer
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(camera.WorldToScreenPoint(c.World, 200, 100), c.Screen)) << c.World.ToString();
}

TEST_F(CameraManagerTest, ProjectionFollowsTheCameraPlacementButNotItsScale) {
    Engine::Camera& camera = Active();
    camera.FieldOfView = 90;
    camera.GetTransform().SetPosition({0, 0, 20});
    // Turned round at z 20, the camera looks towards lower z: a point at z 10 has depth 10, and x
    // -10 lies on its right.
    camera.GetTransform().SetRotation(Engine::Quaternion::Euler(0, 180, 0));
    // If scale took part, the depths and offsets below would change.
    camera.GetTransform().SetLocalScale({3, 3, 3});

    EXPECT_TRUE(Near(camera.WorldToScreenPoint({0, 0, 10}, 200, 100), {100, 50, 10}));
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({-10, 0, 10}, 200, 100), {150, 50, 10}));
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, 30}, 200, 100).z, 0) << "behind the camera";
}

TEST_F(CameraManagerTest, OrthographicProjectionIgnoresDepth) {
    Engine::Camera& camera = Active();
    camera.Orthographic = true;
    // This is half the visible height, so the half width is 10: x 5 gives 150 and y 2.5 gives 75
    // at either depth.
    camera.OrthographicSize = 5;
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({5, 2.5f, 3}, 200, 100), {150, 75, 3}));
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({5, 2.5f, 300}, 200, 100), {150, 75, 300}));
}

TEST_F(CameraManagerTest, APointOnTheCameraPlaneStaysFiniteAndAScreenWithoutAreaIsRefused) {
    Engine::Camera& camera = Active();
    // The depth is 0 here, so an unguarded perspective division would give infinity.
    const Vector3 onPlane = camera.WorldToScreenPoint({1, 1, 0}, 200, 100);
    EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
    EXPECT_THROW(camera.WorldToScreenPoint({0, 0, 1}, 0, 100), std::invalid_argument);
}

}  // namespace
