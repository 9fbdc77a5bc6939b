#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The horizontal field of view in degrees a vertical one gives on a screen of the aspect.
float Horizontal(float verticalDegrees, float aspect) {
    const float toRadians = 3.14159265f / 180.0f;
    return 2.0f * std::atan(std::tan(verticalDegrees * 0.5f * toRadians) * aspect) / toRadians;
}

TEST(CameraFieldOfViewTest, ANarrowScreenWidensTheViewUpwardsToKeepTheLeastHorizontalFieldOfView) {
    Testing::TestWorld test(Testing::TestWorld::Systems::None);
    Engine::Camera& camera = *test.World().CreateObject("Camera")->AddComponent<Engine::Camera>();
    camera.FieldOfView = 60.0f;
    EXPECT_FLOAT_EQ(camera.VerticalFieldOfView(9.0f / 21.0f), 60.0f) << "no least field of view set";

    camera.MinHorizontalFieldOfView = 40.0f;
    for (const float aspect : {9.0f / 21.0f, 9.0f / 16.0f}) {
        EXPECT_GT(camera.VerticalFieldOfView(aspect), 60.0f) << aspect;
        EXPECT_NEAR(Horizontal(camera.VerticalFieldOfView(aspect), aspect), 40.0f, 0.01f) << aspect;
    }
    // A screen wide enough already sees more than the least across.
    EXPECT_FLOAT_EQ(camera.VerticalFieldOfView(3.0f / 4.0f), 60.0f);
    EXPECT_GT(Horizontal(60.0f, 3.0f / 4.0f), 40.0f);
    // Points at the least field of view's edge land on the screen's edge.
    const float aspect = 9.0f / 21.0f, edge = std::tan(20.0f * 3.14159265f / 180.0f) * 10.0f;
    EXPECT_NEAR(camera.WorldToScreenPoint({edge, 0, 10}, 210.0f * aspect, 210.0f).x, 210.0f * aspect, 0.05f);
    EXPECT_NEAR(camera.WorldToScreenPoint({-edge, 0, 10}, 210.0f * aspect, 210.0f).x, 0.0f, 0.05f);
}

}  // namespace
