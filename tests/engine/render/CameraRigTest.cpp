/*
 * Tests how a camera rig follows its target: rigidly, with smoothing, turned towards it, and with
 * the target missing or destroyed. The fixture puts the camera far from where the offset would
 * have it, so a rig that acts can be told from one that stays. Positions change only when frames
 * run, so each test moves the runner or changes the rig first and then steps the world.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/CameraRig.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Vector3;

class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner = test.World().CreateObject("Runner");
        runner->GetTransform().SetPosition({1, 0, 20});
        Engine::Ref<Engine::SceneObject> camera = test.World().CreateObject("Camera");
        camera->GetTransform().SetPosition({0, 50, 0});
        rig = camera->AddComponent<Engine::CameraRig>().Get();
        rig->Offset = {0, 9, -11};
        rig->Target = Engine::Ref<Engine::Transform>(&runner->GetTransform());
    }
    Vector3 CameraPosition() const { return rig->GetTransform().Position(); }

    Testing::TestWorld test{Testing::TestWorld::Systems::None};
    Engine::Ref<Engine::SceneObject> runner;
    Engine::CameraRig* rig = nullptr;
};

TEST_F(CameraRigTest, WithoutSmoothingItKeepsTheOffsetFromTheTargetEveryFrame) {
    test.Frames(1);
    // Target plus offset: (1, 0, 20) + (0, 9, -11) = (1, 9, 9).
    EXPECT_EQ(CameraPosition(), (Vector3{1, 9, 9}));
    runner->GetTransform().SetPosition({-2, 1, 35});
    test.Frames(1);
    EXPECT_EQ(CameraPosition(), (Vector3{-2, 10, 24}));
}

TEST_F(CameraRigTest, WithSmoothingItSnapsFirstThenClosesTheGapOverTime) {
    rig->Smoothing = 0.5f;
    test.Frames(1);
    EXPECT_EQ(CameraPosition(), (Vector3{1, 9, 9})) << "no glide in from where it was placed";
    runner->GetTransform().SetPosition({1, 0, 30});
    test.Frames(1);
    // The goal moves from z 9 to z 19. One frame of 1/60 s covers 10 x (1 - e^(-1/30)), about 0.33
    // of the 10 units.
    const float firstStep = CameraPosition().z - 9;
    EXPECT_GT(firstStep, 0);
    EXPECT_LT(firstStep, 1) << "a small part of the 10 units in one frame";
    test.Frames(30);  // one time constant: about two thirds of the way
    // 31 frames have passed since the runner moved, the one above and these 30. That makes 31 / 60
    // / 0.5 = 1.03 time constants and a z of about 15.4.
    EXPECT_NEAR(CameraPosition().z, 9 + 10 * (1 - std::exp(-31.0f / 60 / 0.5f)), 0.05f);
    test.Frames(300);
    EXPECT_NEAR(CameraPosition().z, 19, 1e-3f);
}

TEST_F(CameraRigTest, WithoutATargetItStaysAndItCanTurnToLookAtIt) {
    rig->Target = {};
    test.Frames(1);
    EXPECT_EQ(CameraPosition(), (Vector3{0, 50, 0}));
    rig->Target = Engine::Ref<Engine::Transform>(&runner->GetTransform());
    rig->LookAtTarget = true;
    test.Frames(1);
    const Vector3 towards = (runner->GetTransform().Position() - CameraPosition()).Normalized();
    EXPECT_NEAR(Vector3::Dot(rig->GetTransform().Forward(), towards), 1, 1e-5f);
    // The rig still holds its reference to the destroyed transform, so the frames after this must
    // treat it like an empty target.
    test.World().Destroy(*runner);
    test.Frames(2);
    EXPECT_EQ(CameraPosition(), (Vector3{1, 9, 9})) << "a destroyed target leaves the camera where it was";
}

}  // namespace
