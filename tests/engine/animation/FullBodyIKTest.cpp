/*
 * Checks that the aiming component turns one part so that its aim axis points from the part to the
 * target, frame after frame. Rig() builds a character that aims with "ArmR"; the tests move the
 * target, step the world and compare the part's world-space axis with the direction to the target.
 * They also cover settings it refuses, missing pieces and cloning.
 */
#include "CharacterFixture.h"

#include "engine/animation/Animator.h"
#include "engine/animation/FullBodyIK.h"
#include "engine/core/LogLevel.h"

namespace {

using Engine::FullBodyIK;
using Engine::Vector3;

class FullBodyIKTest : public Testing::CharacterFixture {
protected:
    FullBodyIK& Rig() {
        Character();
        target = world().CreateObject("Target");
        ik = model->AddComponent<FullBodyIK>();
        ik->SetTarget(&target->GetTransform());
        return *ik;
    }
    // Where the aim part's aim axis points, in world space.
    Vector3 Aim() { return Part("ArmR").Rotation() * ik->AimAxis(); }
    Vector3 ToTarget() { return (target->GetTransform().Position() - Part("ArmR").Position()).Normalized(); }

    Engine::Ref<Engine::SceneObject> target;
    Engine::Ref<FullBodyIK> ik;
};

void ExpectSameDirection(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(FullBodyIKTest, TheAimPartFollowsTheTargetEveryFrameOverTheAnimation) {
    Rig();
    // The animator works on the same character and is added after the aiming component, so the aim
    // is exact only if it is applied on top of the frame's animation.
    Engine::Ref<Engine::Animator> animator = model->AddComponent<Engine::Animator>();
    animator->SetTrigger("Run");
    target->GetTransform().SetPosition({3, 2, 8});
    Frames(1);
    ExpectSameDirection(Aim(), ToTarget());
    // "ArmR" rests at (0.3, 1, 0), so the last two places lie almost straight above it and level
    // with it, almost straight behind. The aim has to make large turns between them.
    for (const Vector3& place : {Vector3{-4, 1, 2}, Vector3{0, 9, 0}, Vector3{0, 1, -5}}) {
        target->GetTransform().SetPosition(place);
        Frames(7);
        ExpectSameDirection(Aim(), ToTarget());
    }
}

TEST_F(FullBodyIKTest, AConfiguredAxisIsTheOneAimed) {
    Rig().SetAimAxis({0, -1, 0});
    target->GetTransform().SetPosition({5, -3, 1});
    Frames(1);
    ExpectSameDirection(Part("ArmR").Rotation() * Vector3{0, -1, 0}, ToTarget());
    ik->SetAimAxis({0, 0, 0});
    // A zero vector has no direction to aim, so it is refused with an error and the axis set
    // earlier stays in force.
    EXPECT_EQ(ik->AimAxis(), (Vector3{0, -1, 0}));
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Error, "zero aim axis for Runner/Model"));
}

TEST_F(FullBodyIKTest, SwitchedOffItLeavesThePartAlone) {
    Rig();
    target->GetTransform().SetPosition({3, 2, 8});
    Frames(1);
    const Engine::Quaternion aimed = Part("ArmR").LocalRotation();
    ik->SetEnabled(false);
    target->GetTransform().SetPosition({-3, 0, -8});
    Frames(3);
    EXPECT_EQ(Part("ArmR").LocalRotation(), aimed);
    ik->SetEnabled(true);
    Frames(1);
    ExpectSameDirection(Aim(), ToTarget());
}

TEST_F(FullBodyIKTest, WithoutATargetOrPartNothingMoves) {
    Rig();
    // Read before any frame has run, so this is still the rest rotation and not an aimed one.
    const Engine::Quaternion before = Part("ArmR").LocalRotation();
    ik->SetTarget(nullptr);
    Frames(2);
    EXPECT_EQ(Part("ArmR").LocalRotation(), before);
    ik->SetTarget(&target->GetTransform());
    ik->SetAimPart("Missing");
    Frames(2);
    EXPECT_EQ(Part("ArmR").LocalRotation(), before);
    // A missing target or part is an accepted setup: the component idles without logging.
    EXPECT_TRUE(test.LogLines().Entries.empty());
}

TEST_F(FullBodyIKTest, ACloneAimsItsOwnPartAtTheSharedTarget) {
    Engine::Ref<Engine::SceneObject> goal = world().CreateObject("Goal");
    goal->GetTransform().SetPosition({0, 0, 10});
    Engine::Ref<Engine::SceneObject> original = world().CreateTemplate("Archer");
    world().CreateObject("Bow", &original->GetTransform());
    Engine::Ref<FullBodyIK> configured = original->AddComponent<FullBodyIK>();
    configured->SetTarget(&goal->GetTransform());
    configured->SetAimPart("Bow");
    configured->SetAimAxis({1, 0, 0});

    // The copy stands 4 units to the side, so its bow must aim along (-4, 0, 10) normalized.
    // Aiming from the template's place would give (0, 0, 1) and fail.
    Engine::Ref<Engine::SceneObject> copy =
        world().Instantiate(*original, Vector3{4, 0, 0}, Engine::Quaternion::Identity());
    Frames(1);
    Engine::Transform& bow = *copy->GetTransform().Find("Bow");
    ExpectSameDirection(bow.Rotation() * Vector3{1, 0, 0},
                        (goal->GetTransform().Position() - bow.Position()).Normalized());
}

}  // namespace
