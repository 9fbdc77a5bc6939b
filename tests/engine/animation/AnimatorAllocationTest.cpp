/*
 * Checks that an animator makes no allocation per frame, once together with the aiming component
 * and once while it plays a model's clips. Each test builds its character, lets five frames pass
 * so that first-use setup falls outside the measurement, and then counts allocations over 120
 * frames of triggers. A last look at the state or the pose shows that the measured frames really
 * animated, since an idle animator would count zero as well.
 */
#include "CharacterFixture.h"
#include "support/AllocationCounter.h"

#include "engine/animation/Animator.h"
#include "engine/animation/FullBodyIK.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "support/ModelSamples.h"

#include <memory>
#include <string>

namespace {

class AnimatorAllocationTest : public Testing::CharacterFixture {};

TEST_F(AnimatorAllocationTest, PlayingTriggeringAndAimingAllocateNothingPerFrame) {
    Character();
    Engine::Ref<Engine::Animator> animator = model->AddComponent<Engine::Animator>();
    Engine::Ref<Engine::FullBodyIK> ik = model->AddComponent<Engine::FullBodyIK>();
    Engine::Ref<Engine::SceneObject> target = world().CreateObject("Target");
    ik->SetTarget(&target->GetTransform());
    Frames(5);
    // Built before counting starts, so that making a std::string from a literal is not charged to
    // the animator.
    const std::string run = "Run", stop = "Stop", dance = "Dance", pushBack = "PushBack", standUp = "StandUp";

    const long allocations = Testing::AllocationCounter::During([&] {
        for (int i = 0; i < 120; ++i) {
            animator->SetTrigger(i % 40 < 20 ? run : stop);
            if (i == 60) animator->SetTrigger(pushBack);
            if (i == 70) animator->SetTrigger(standUp);
            if (i == 119) animator->SetTrigger(dance);
            target->GetTransform().SetPosition({static_cast<float>(i % 7), 1, 5});
            Frames(1);
        }
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(animator->CurrentState(), Engine::AnimatorState::Dance) << "the frames did play";
}

TEST_F(AnimatorAllocationTest, PlayingAndFadingAModelsClipsAllocateNothingPerFrame) {
    Character({"Body"});
    const std::unique_ptr<Engine::Model> column = Testing::BendingColumn();
    Engine::Ref<Engine::ModelInstance> instance =
        world().CreateObject("Column", &model->GetTransform())->AddComponent<Engine::ModelInstance>();
    instance->SetModel(Engine::Ref<Engine::Model>(column.get()));
    Engine::Ref<Engine::Animator> animator = model->AddComponent<Engine::Animator>();
    Frames(5);
    const std::string run = "Run", stop = "Stop";
    const long allocations = Testing::AllocationCounter::During([&] {
        for (int i = 0; i < 120; ++i) {
            // Frames 100 to 119 all send "Run" (119 % 40 is 39), so the run clip is the one
            // showing when the tip is read.
            animator->SetTrigger(i % 40 < 20 ? stop : run);
            Frames(1);
        }
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_LT(instance->Node(1)->LocalRotation().z, 0.0f) << "the run clip turned the tip";
}

}  // namespace
