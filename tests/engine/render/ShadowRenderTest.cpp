#include "OffscreenRender.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneSettings.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;
using Engine::Light;
using Engine::Vector3;
using Primitive = Engine::MeshRenderer::Primitive;

// A grey ground under a sun that travels down and towards +Z, seen from +Z looking back, with a
// box standing at the origin; the ground just beyond the box, at +Z, is where its shadow falls.
class ShadowRenderTest : public Testing::OffscreenRenderTest {
protected:
    void Stage(Light::ShadowKind shadows) {
        Engine::SceneSettings settings;
        settings.AmbientLight = {0.3f, 0.3f, 0.3f, 1};
        Render().SetSceneSettings(settings);
        camera = &AddCamera({0, 8, 8}, Color::Black(), {45, 180, 0});
        AddLight({60, 0, 0}).Shadows = shadows;
        AddMesh(Primitive::Plane, {0, 0, 0}, NewMaterial({0.8f, 0.8f, 0.8f, 1}));
        box = &AddMesh(Primitive::Box, {0, 0.75f, 0}, NewMaterial({0.8f, 0.2f, 0.2f, 1}), {1, 1.5f, 1});
    }
    // The ground's brightness beyond the box, with the box there or not.
    int GroundBrightness(bool withBox) {
        box->GetSceneObject().SetActive(withBox);
        const Testing::Picture picture = Draw();
        const Engine::Color32 ground =
            picture.At(camera->WorldToScreenPoint({0, 0, 1.0f}, static_cast<float>(WIDTH), static_cast<float>(HEIGHT)));
        return ground.r + ground.g + ground.b;
    }

    Engine::Camera* camera = nullptr;
    Engine::MeshRenderer* box = nullptr;
};

TEST_F(ShadowRenderTest, AnObjectDarkensTheGroundWhereItKeepsTheSunOff) {
    Stage(Light::ShadowKind::Soft);
    const int open = GroundBrightness(false);
    const int shaded = GroundBrightness(true);
    EXPECT_LT(shaded, open * 2 / 3) << "open ground " << open << ", in the box's shadow " << shaded;
    EXPECT_GT(shaded, 0) << "the ambient light still reaches it";
    EXPECT_EQ(GroundBrightness(false), open) << "the shadow goes with the box";
}

TEST_F(ShadowRenderTest, ALightWithoutShadowsLeavesTheGroundLit) {
    Stage(Light::ShadowKind::None);
    EXPECT_NEAR(GroundBrightness(true), GroundBrightness(false), 6);
}

}  // namespace
