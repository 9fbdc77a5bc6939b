#include "CharacterFixture.h"
#include "support/ModelSamples.h"

#include "engine/animation/Animator.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"

#include <memory>
#include <string>

namespace {

using Engine::Quaternion;

// The column model under the character's "Model" object, played by an animator there.
class AnimatorClipTest : public Testing::CharacterFixture {
protected:
    void SetUp() override {
        Character({"Body"});
        instance = world().CreateObject("Column", &model->GetTransform())->AddComponent<Engine::ModelInstance>();
        instance->SetModel(Engine::Ref<Engine::Model>(column.get()));
        animator = model->AddComponent<Engine::Animator>();
        animator->SetCrossFadeTime(0.2f);
    }
    // The tip's turn about +Z, in degrees.
    float TipDegrees() const {
        const Quaternion q = instance->Node(1)->LocalRotation();
        return 2.0f * std::atan2(q.z, q.w) * 180.0f / 3.14159265f;
    }

    std::unique_ptr<Engine::Model> column = Testing::BendingColumn();
    Engine::Ref<Engine::ModelInstance> instance;
    Engine::Ref<Engine::Animator> animator;
};

TEST_F(AnimatorClipTest, PlaysTheStatesClipAndLoopsIt) {
    Frames(30);  // half a second of "Idle", which turns the tip to 90 degrees in one
    EXPECT_NEAR(TipDegrees(), 45.0f, 0.5f);
    Frames(60);
    EXPECT_NEAR(TipDegrees(), 45.0f, 0.5f) << "1.5 s: on the way back";
    Frames(120);
    EXPECT_NEAR(TipDegrees(), 45.0f, 0.5f) << "3.5 s: the loop came round";
    EXPECT_EQ(instance->Node(1)->LocalPosition(), (Engine::Vector3{0, 1, 0})) << "what no channel moves keeps its rest";
}

TEST_F(AnimatorClipTest, ATriggerCrossFadesFromTheShownPoseToTheNextClip) {
    Frames(30);
    const Quaternion before = instance->Node(1)->LocalRotation();
    animator->SetTrigger("Run");
    Frames(7);  // the switch frame and six more: 0.1 s of the 0.2 s fade
    const Quaternion halfway = Quaternion::Slerp(before, Quaternion::AngleAxis(-90, {0, 0, 1}), 0.5f);
    EXPECT_NEAR(Quaternion::Angle(instance->Node(1)->LocalRotation(), halfway), 0.0f, 4.0f);
    Frames(12);
    EXPECT_NEAR(TipDegrees(), -90.0f, 0.01f);
}

TEST_F(AnimatorClipTest, AStateWhoseClipTheModelLacksShowsTheRestPose) {
    animator->SetClipName(Engine::AnimatorState::Stand, "Wave");
    Frames(30);
    EXPECT_NEAR(TipDegrees(), 0.0f, 0.01f);
}

}  // namespace
