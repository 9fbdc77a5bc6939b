/*
 * Draws a glowing box in front of a two-colour sky and reads single pixels back, checking the
 * vertical blend, the sky's place behind meshes and the return of the background colour once the
 * sky is off.
 */
#include "OffscreenRender.h"

#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;
using Testing::ColorDistance;

class SkyRenderTest : public Testing::OffscreenRenderTest {};

TEST_F(SkyRenderTest, TheSkyRunsFromItsBottomColourToItsTopBehindWhatIsDrawn) {
    const Color bottom{0.9f, 0.6f, 0.3f, 1}, top{0.1f, 0.2f, 0.7f, 1}, glow{0, 1, 0, 1};
    Engine::Camera& camera = AddCamera({0, 0, -5}, Color::Black());
    camera.Sky = true;
    camera.SkyBottomColor = bottom;
    camera.SkyTopColor = top;
    AddMesh(Engine::MeshRenderer::Primitive::Box, {0, 0, 0}, GlowMaterial(glow));
    const Testing::Picture picture = Draw();
    EXPECT_LE(ColorDistance(picture.At(2, 0), bottom), 4);
    EXPECT_LE(ColorDistance(picture.At(2, HEIGHT - 1), top), 4);
    // Half of bottom plus top is {0.5, 0.4, 0.5}; column 2 lies far enough left to miss the box.
    EXPECT_LE(ColorDistance(picture.At(2, HEIGHT / 2), (bottom + top) * 0.5f), 4);
    EXPECT_LE(ColorDistance(picture.At(WIDTH / 2, HEIGHT / 2), glow), 3) << "the sky stays behind the box";

    camera.Sky = false;
    EXPECT_LE(ColorDistance(Draw().At(2, HEIGHT - 1), Color::Black()), 1) << "without a sky, the background";
}

}  // namespace
