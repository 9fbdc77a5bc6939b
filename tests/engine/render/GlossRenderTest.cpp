#include "OffscreenRender.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;
using Primitive = Engine::MeshRenderer::Primitive;

// A dark glass box faces the camera with the light coming from behind the camera, so its front
// face mirrors the light straight into the eye: a glossy material flares there, a matte one not.
class GlossRenderTest : public Testing::OffscreenRenderTest {
protected:
    int CentreBrightness(bool glossy) {
        Engine::Material& glass = NewMaterial({0.2f, 0.25f, 0.3f, 0.5f}, true);
        if (glossy) glass.SetColor("_SpecColor", {1, 1, 1, 1});
        Engine::MeshRenderer& box = AddMesh(Primitive::Box, {0, 0, 0}, glass);
        const Engine::Color32 centre = Draw().At(WIDTH / 2, HEIGHT / 2);
        box.GetSceneObject().SetActive(false);
        return centre.r + centre.g + centre.b;
    }
};

TEST_F(GlossRenderTest, AGlossySurfaceMirrorsTheLightIntoTheEye) {
    AddCamera({0, 0, -4});
    AddLight({0, 0, 0});
    const int matte = CentreBrightness(false);
    const int glossy = CentreBrightness(true);
    EXPECT_GT(glossy, matte + 300) << "matte " << matte << ", glossy " << glossy;
}

}  // namespace
