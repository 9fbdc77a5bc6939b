/*
 * Draws a sample column model, skinned or rigid, and checks on screen where it stands. The column
 * shows as white, so most checks ask whether the pixel at a projected world point is white.
 * Stage() sets up the animated column with its camera, and running frames moves its clip forward
 * between pictures. Some cases edit the model's own data, which reaches the picture through the
 * instance that uses it.
 */
#include "OffscreenRender.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ModelMeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "support/ModelSamples.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Engine::Color;
using Engine::Vector3;
using Testing::ColorDistance;
using Testing::Picture;

class ModelRenderTest : public Testing::OffscreenRenderTest {
protected:
    // The column standing at the origin, played by an animator; the camera 5 in front of it.
    Engine::Camera& Stage() {
        // The camera is level with the joint at y 1, so the lower and the upper half are both in
        // view.
        Engine::Camera& camera = AddCamera({0, 1, -5});
        Engine::Ref<Engine::SceneObject> runner = World().CreateObject("Runner");
        runner->AddComponent<Engine::Animator>();
        Engine::Ref<Engine::ModelInstance> instance =
            World().CreateObject("Model", &runner->GetTransform())->AddComponent<Engine::ModelInstance>();
        // The instance gets a reference to a model that the fixture owns, which is why a test can
        // change the model later and see the change in its next draw.
        instance->SetModel(Engine::Ref<Engine::Model>(model.get()));
        return camera;
    }
    Vector3 Screen(const Engine::Camera& camera, Vector3 world) const {
        return camera.WorldToScreenPoint(world, static_cast<float>(WIDTH), static_cast<float>(HEIGHT));
    }
    // True when the pixel is within 3 steps of white. False says just that something else is
    // there, be it the background or another object.
    bool Lit(const Picture& picture, const Engine::Camera& camera, Vector3 world) const {
        return ColorDistance(picture.At(Screen(camera, world)), Color::White()) <= 3;
    }

    std::unique_ptr<Engine::Model> model = Testing::BendingColumn();
};

TEST_F(ModelRenderTest, ASkinnedMeshBendsOnScreenAsItsClipTurnsTheJoint) {
    const Engine::Camera& camera = Stage();
    // The point is 0.8 above the joint. Turned 90 degrees about +Z, the offset (0, 0.8, 0) becomes
    // (-0.8, 0, 0), so the bent point is (-0.8, 1, 0).
    const Vector3 top{0, 1.8f, 0};
    // Where the tip's edge swings to at the clip's 90 degrees about +Z.
    const Vector3 bent = Vector3{0, 1, 0} + Engine::Quaternion::AngleAxis(90, {0, 0, 1}) * Vector3{0, 0.8f, 0};

    const Picture upright = Draw();
    EXPECT_TRUE(Lit(upright, camera, {0, 0.5f, 0}));
    EXPECT_TRUE(Lit(upright, camera, top));
    EXPECT_FALSE(Lit(upright, camera, bent));
    EXPECT_EQ(Render().Stats().DrawCalls, 1);

    // Plays the clip on until the joint has turned to about a right angle.
    test.Frames(59);
    const Picture turned = Draw();
    // The lower half stays with the root; the upper half follows the tip.
    EXPECT_TRUE(Lit(turned, camera, {0, 0.5f, 0}));
    EXPECT_FALSE(Lit(turned, camera, top));
    // Reads halfway along the bent half, at (-0.4, 1, 0), which stays inside the column even if
    // the angle is slightly short of 90 degrees.
    EXPECT_TRUE(Lit(turned, camera, (Vector3{0, 1, 0} + bent) * 0.5f));
}

TEST_F(ModelRenderTest, ABlendedSurfaceShowsWhatStandsBehindIt) {
    const Engine::Camera& camera = Stage();
    // From the camera, the line through (0, 1.5, 0) meets the box's near face at about y 1.75, so
    // the box is right behind the point being read.
    AddMesh(Engine::MeshRenderer::Primitive::Box, {0, 1.5f, 3}, GlowMaterial({1, 0, 0, 1}));
    const Vector3 front{0, 1.5f, 0};
    EXPECT_TRUE(Lit(Draw(), camera, front)) << "opaque, the column hides the box";

    // Changed after the opaque picture, on the model already in use. The black base colour leaves
    // the white emission as the surface's whole contribution, so at alpha 0.5 the red box turns
    // into (1, 0.5, 0.5).
    model->Surfaces[0].Transparent = true;
    model->Surfaces[0].BaseColor = {0, 0, 0, 0.5f};
    const Picture blended = Draw();
    // Half white emission over the red box.
    EXPECT_LE(ColorDistance(blended.At(Screen(camera, front)), {1, 0.5f, 0.5f, 1}), 6);
    EXPECT_EQ(Render().Stats().DrawCalls, 2);
}

TEST_F(ModelRenderTest, ARigidModelMeshFollowsItsObject) {
    Engine::Camera& camera = AddCamera({0, 1, -5});
    Engine::Model::Mesh& mesh = model->Meshes[0];
    // The mesh's flag and the node's skin index are changed together, before the model is handed
    // to an instance, so that both describe a rigid mesh.
    mesh.Skinned = false;
    model->Nodes[2].Skin = -1;
    Engine::Ref<Engine::SceneObject> object = World().CreateObject("Rigid");
    object->AddComponent<Engine::ModelInstance>()->SetModel(Engine::Ref<Engine::Model>(model.get()));
    object->GetTransform().SetPosition({1.0f, 0, 0});
    const Picture picture = Draw();
    EXPECT_TRUE(Lit(picture, camera, {1.0f, 1.5f, 0}));
    EXPECT_FALSE(Lit(picture, camera, {0, 1.5f, 0}));
    // Out of view, it is left out of the frame.
    object->GetTransform().SetPosition({0, 0, -20});
    // The object is now at z -20, behind the camera at -5. The picture is not needed; the draw is
    // there to refresh LastFrame().
    Draw();
    EXPECT_TRUE(Render().LastFrame().Models.empty());
}

TEST_F(ModelRenderTest, RigidAndSkinnedMeshesInOneFrameEachTakeTheirOwnPlacement) {
    const Engine::Camera& camera = Stage();
    // A second model is needed because the edits below would otherwise turn the fixture's skinned
    // column rigid as well.
    std::unique_ptr<Engine::Model> rigid = Testing::BendingColumn();
    rigid->Meshes[0].Skinned = false;
    rigid->Nodes[2].Skin = -1;
    Engine::Ref<Engine::SceneObject> object = World().CreateObject("Rigid");
    object->AddComponent<Engine::ModelInstance>()->SetModel(Engine::Ref<Engine::Model>(rigid.get()));
    // Set to the right, while the skinned tip swings to the left, so the two never cover each
    // other's sample points.
    object->GetTransform().SetPosition({1.2f, 0, 0});
    test.Frames(59);
    const Picture picture = Draw();
    // Both must be in the same frame for the checks to show that neither takes over the other's
    // placement.
    ASSERT_EQ(Render().LastFrame().Models.size(), 2u);
    EXPECT_TRUE(Lit(picture, camera, {1.2f, 1.5f, 0})) << "the rigid column stands upright where its object is";
    EXPECT_FALSE(Lit(picture, camera, {1.2f, 2.2f, 0})) << "and no higher";
    EXPECT_TRUE(Lit(picture, camera, {0, 0.5f, 0})) << "the skinned column's root stays";
    EXPECT_FALSE(Lit(picture, camera, {0, 1.8f, 0})) << "while its tip has bent away";
}

}  // namespace
