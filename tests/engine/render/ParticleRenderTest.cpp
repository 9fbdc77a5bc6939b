#include "OffscreenRender.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneSettings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::Color;
using Engine::ParticleSystemRenderer;
using Engine::Vector3;

// One still particle at the origin that lives through the test, drawn by a renderer in the mode.
class ParticleRenderTest : public Testing::OffscreenRenderTest {
protected:
    Engine::ParticleSystem& AddParticle(ParticleSystemRenderer::Mode mode, Color color = {0.9f, 0.1f, 0.1f, 1}) {
        Engine::SceneSettings settings;
        settings.AmbientLight = {0.2f, 0.2f, 0.2f, 1};
        Render().SetSceneSettings(settings);
        Engine::SceneObject& object = *World().CreateObject("Particle");
        Engine::ParticleSystem& system = *object.AddComponent<Engine::ParticleSystem>();
        system.Looping = false;
        system.Duration = 100;
        system.StartLifetime = 100;
        system.EmissionRate = 0;
        system.BurstCount = 1;
        system.StartSpeed = 0;
        system.StartSize = 1;
        system.StartColor = color;
        ParticleSystemRenderer& renderer = *object.AddComponent<ParticleSystemRenderer>();
        renderer.RenderMode = mode;
        renderer.Length = 2;
        renderer.RingWidth = 0.3f;
        return system;
    }
    // Pixels of the picture whose red channel stands out of the black background.
    static int RedPixels(const Testing::Picture& picture, int& brightest) {
        int count = 0;
        brightest = 0;
        for (int y = 0; y < picture.Height; ++y)
            for (int x = 0; x < picture.Width; ++x) {
                const int red = picture.At(x, y).r;
                if (red > 20) ++count;
                brightest = std::max(brightest, red);
            }
        return count;
    }
};

// A ribbon lies across the view with its faces towards and away from +Z; seen from either side it
// is drawn, lit by a light along the view, and darker where the light grazes it.
TEST_F(ParticleRenderTest, ARibbonIsDrawnFromBothSidesAndShadedByTheLight) {
    AddParticle(ParticleSystemRenderer::Mode::Ribbon);
    Engine::Camera& camera = AddCamera({0, 0, -4});
    Engine::Light& light = AddLight({0, 0, 0});
    int front = 0;
    const int frontPixels = RedPixels(Draw(), front);

    camera.GetTransform().SetPosition({0, 0, 4});
    camera.GetTransform().SetRotation(Engine::Quaternion::Euler(0, 180, 0));
    int back = 0;
    const int backPixels = RedPixels(Draw(), back);
    EXPECT_GT(frontPixels, 400) << "seen from -Z";
    EXPECT_GT(backPixels, 400) << "seen from +Z, the other face";

    // The light now travels along the ribbon's length and grazes its faces.
    light.GetTransform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    int grazed = 0;
    RedPixels(Draw(), grazed);
    EXPECT_LT(grazed, back - 40) << "lit squarely " << back << ", grazed " << grazed;
}

TEST_F(ParticleRenderTest, ARingLeavesItsMiddleOpen) {
    AddParticle(ParticleSystemRenderer::Mode::Ring, {1, 1, 1, 1});
    Engine::Camera& camera = AddCamera({0, 0, -3});
    const Testing::Picture picture = Draw();
    const auto at = [&](Vector3 point) {
        return picture.At(camera.WorldToScreenPoint(point, static_cast<float>(WIDTH), static_cast<float>(HEIGHT)));
    };
    EXPECT_LT(at({0, 0, 0}).r, 20) << "the middle shows the background";
    EXPECT_GT(at({0.42f, 0, 0}).r, 200) << "the band, 0.35 to 0.5 from the middle";
    EXPECT_GT(at({0, -0.42f, 0}).r, 200);
    EXPECT_LT(at({0.6f, 0, 0}).r, 20) << "outside the ring";
}

// A button's sparks and ring follow on in the buffer: one draw, and every pixel of both still there.
TEST_F(ParticleRenderTest, SystemsThatFollowOnInTheBufferDrawAsOne) {
    AddCamera({0, 0, -4});
    AddParticle(ParticleSystemRenderer::Mode::Ring, {1, 0, 0, 1});
    Engine::ParticleSystem& second = AddParticle(ParticleSystemRenderer::Mode::Billboard, {1, 0, 0, 1});
    second.StartSize = 0.3f;
    int brightest = 0;
    const int both = RedPixels(Draw(), brightest);
    EXPECT_EQ(Render().Stats().DrawCalls, 1);
    second.GetSceneObject().SetActive(false);
    const int ringOnly = RedPixels(Draw(), brightest);
    EXPECT_GT(both, ringOnly + 50) << "the square in the ring's middle is drawn too";
}

}  // namespace
