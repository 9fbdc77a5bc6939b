/*
 * Pins down which trigger leads to which state, how state time and cross-fades advance, and how
 * poses reach the character's parts. A trigger only becomes pending when it is set and is acted on
 * by the next frame, so the tests set triggers, step the world and then look. Pose checks compare
 * against a part's rest rotation, because the animator turns parts on top of it. The last test
 * drives the components through the type registry instead of calling them directly.
 */
#include "CharacterFixture.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/CharacterPose.h"
#include "engine/animation/RagdollController.h"
#include "engine/core/LogLevel.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace {

using Engine::Animator;
using Engine::AnimatorState;
using Engine::CharacterPose;
using Engine::Quaternion;

class AnimatorTest : public Testing::CharacterFixture {
protected:
    // Builds the default character only if the test has not made one, so a test can first choose
    // its parts or note their rest rotations. Fades are switched off to make a new state's pose
    // show at once, and one frame is played in Stand before the test goes on.
    Animator& Animate() {
        if (!model) Character();
        animator = model->AddComponent<Animator>();
        animator->SetCrossFadeTime(0.0f);
        Frames(1);
        return *animator;
    }
    // Sends the triggers one frame apart.
    void Send(const std::vector<std::string>& triggers) {
        // The frame after each trigger lets it be acted on before the next is set; triggers
        // pending in the same frame compete, as the table below shows.
        for (const std::string& trigger : triggers) {
            animator->SetTrigger(trigger);
            Frames(1);
        }
    }

    Engine::Ref<Animator> animator;
};

TEST_F(AnimatorTest, TriggersSwitchStatesAsTheTransitionTableSays) {
    // The triggers in "before" get a frame each to reach the starting state; those in "sameFrame"
    // are all set before one single frame, so a row with two of them tests which one wins.
    struct Case {
        std::vector<std::string> before;
        std::vector<std::string> sameFrame;
        AnimatorState expected;
    };
    // PushBack ignores Run and Stop but yields to StandUp, which in turn ignores Run. With Dance
    // and then Run set in one frame the result is Dance, so the order of the calls does not
    // decide. An unknown trigger such as "Jump" leaves the state as it was.
    const Case cases[] = {
        {{}, {"Run"}, AnimatorState::Run},
        {{"Run"}, {"Stop"}, AnimatorState::Stand},
        {{"Run"}, {"PushBack"}, AnimatorState::PushBack},
        {{"PushBack"}, {"Run"}, AnimatorState::PushBack},
        {{"PushBack"}, {"Stop"}, AnimatorState::PushBack},
        {{"PushBack"}, {"StandUp"}, AnimatorState::StandUp},
        {{"PushBack", "StandUp"}, {"Run"}, AnimatorState::StandUp},
        {{"Run"}, {"Dance"}, AnimatorState::Dance},
        {{"Run"}, {"Disappointed"}, AnimatorState::Disappointed},
        {{"Dance"}, {"Run"}, AnimatorState::Run},
        {{}, {"Dance", "Run"}, AnimatorState::Dance},
        {{}, {"Stop", "PushBack"}, AnimatorState::PushBack},
        {{"Run"}, {"Jump"}, AnimatorState::Run},
    };
    for (const Case& c : cases) {
        // Each row gets its own world so that no state carries over from the row before. The
        // object has no parts because only the state is checked.
        Testing::TestWorld fresh;
        Engine::Ref<Engine::SceneObject> object = fresh.World().CreateObject("Model");
        animator = object->AddComponent<Animator>();
        fresh.Frames(1);
        for (const std::string& trigger : c.before) {
            animator->SetTrigger(trigger);
            fresh.Frames(1);
        }
        for (const std::string& trigger : c.sameFrame) animator->SetTrigger(trigger);
        fresh.Frames(1);
        EXPECT_EQ(animator->CurrentState(), c.expected)
            << "after " << c.before.size() << " earlier triggers and " << c.sameFrame.front();
    }
}

TEST_F(AnimatorTest, ARepeatedTriggerKeepsTheStatePlayingAndCountsEveryCall) {
    Animate();
    Send({"Run"});
    Frames(10);
    Send({"Run", "Run", "Run"});
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Run);
    // The frame that switches to Run leaves the state time at 0; the 10 plain frames and the 3
    // with repeated triggers then add up to 13. A restart on a repeated trigger would give 0 here.
    EXPECT_NEAR(animator->StateTime(), 13 * Testing::TestWorld::FRAME_TIME, 1e-5f) << "not restarted";
    // One call before the wait and three after it: the count follows calls, not state changes.
    EXPECT_EQ(animator->TriggerCount("Run"), 4);
    EXPECT_EQ(animator->TriggerCount("Stop"), 0);
    EXPECT_EQ(animator->TriggerCount("Nonsense"), 0);
}

TEST_F(AnimatorTest, StandUpReturnsToStandByItselfAndThenTakesRun) {
    Animate();
    Send({"PushBack", "StandUp"});
    // The cast drops any fraction of a frame, so the checks keep clear of the exact end: one looks
    // two frames before this count and the other one frame after it.
    const int standUpFrames = static_cast<int>(CharacterPose::STAND_UP_TIME / Testing::TestWorld::FRAME_TIME);
    Frames(standUpFrames - 2);
    EXPECT_EQ(animator->CurrentState(), AnimatorState::StandUp);
    Frames(3);
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Stand);
    Send({"Run"});
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Run);
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
    Animate();
    animator->SetTrigger("Dance");
    animator->ResetTrigger("Dance");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Stand);
    // Cancelling removes the pending trigger but does not take back the count of the call.
    EXPECT_EQ(animator->TriggerCount("Dance"), 1);
}

TEST_F(AnimatorTest, AnUnknownTriggerWarnsOnceNamingTheObject) {
    Animate();
    animator->SetTrigger("Jump");
    animator->SetTrigger("Jump");
    animator->SetTrigger("run");
    Frames(1);
    auto& log = test.LogLines();
    // Three bad calls give two warnings: the second "Jump" is silent, while "run" is a different
    // name and gets its own.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "\"Jump\""));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Runner/Model"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "\"run\"")) << "names are case-sensitive";
    EXPECT_EQ(animator->CurrentState(), AnimatorState::Stand);
}

TEST_F(AnimatorTest, RunSwingsTheLegsOnTopOfTheirRestPose) {
    Character();
    // Rest rotations are read before the animator is added, while nothing has posed the parts yet.
    const Quaternion legLRest = Part("LegL").LocalRotation();
    const Quaternion legRRest = Part("LegR").LocalRotation();
    const Engine::Vector3 bodyRest = Part("Body").LocalPosition();
    Animate().SetRunCycle(0.6f);
    // The switch frame shows the stride at time 0, so the next 9 frames reach 0.15 s of the 0.6 s
    // cycle and 18 more reach 0.45 s, where the swing is reversed.
    Send({"Run"});
    EXPECT_NEAR(PoseAngles(Part("LegL"), legLRest).x, 0.0f, 1e-3f) << "stride starts with the legs together";
    Frames(9);  // a quarter of the 0.6 s cycle
    EXPECT_NEAR(PoseAngles(Part("LegL"), legLRest).x, CharacterPose::RUN_LEG_SWING, 0.05f);
    EXPECT_NEAR(PoseAngles(Part("LegR"), legRRest).x, -CharacterPose::RUN_LEG_SWING, 0.05f);
    EXPECT_NEAR(Part("Body").LocalPosition().y, bodyRest.y + 0.05f, 1e-4f) << "bounce at the top of the stride";
    EXPECT_NEAR(Part("Body").LocalPosition().x, bodyRest.x, 1e-6f);
    Frames(18);  // three quarters
    EXPECT_NEAR(PoseAngles(Part("LegL"), legLRest).x, -CharacterPose::RUN_LEG_SWING, 0.05f);
}

TEST_F(AnimatorTest, AStateChangeCrossFadesFromTheShownPose) {
    Character();
    const Quaternion legLRest = Part("LegL").LocalRotation();
    Animate().SetRunCycle(0.6f);
    Send({"Run"});
    Frames(9);
    // Set only now, so that Run itself appeared without a fade and the leg stands at full swing
    // when Stop arrives.
    animator->SetCrossFadeTime(0.1f);  // six frames
    Send({"Stop"});
    EXPECT_NEAR(PoseAngles(Part("LegL"), legLRest).x, CharacterPose::RUN_LEG_SWING, 0.05f)
        << "fade starts at the shown pose";
    Frames(3);
    // Three of the six fade frames have passed, so half the swing is left. That holds because the
    // fade blends away from the pose shown at the switch, not from a run that goes on cycling
    // underneath.
    EXPECT_NEAR(PoseAngles(Part("LegL"), legLRest).x, CharacterPose::RUN_LEG_SWING / 2, 0.05f) << "midway";
    Frames(3);
    EXPECT_NEAR(PoseAngles(Part("LegL"), legLRest).x, 0.0f, 1e-3f) << "standing legs";
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPoseAndItsTime) {
    Character();
    Animate();
    Send({"Run"});
    Frames(5);
    const Quaternion held = Part("ArmL").LocalRotation();
    const float heldTime = animator->StateTime();
    animator->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(Part("ArmL").LocalRotation(), held);
    EXPECT_EQ(animator->StateTime(), heldTime);
    animator->SetEnabled(true);
    Frames(1);
    // Time resumes from the held value plus one frame; the 10 frames spent disabled are not caught
    // up.
    EXPECT_NEAR(animator->StateTime(), heldTime + Testing::TestWorld::FRAME_TIME, 1e-6f);
    EXPECT_NE(Part("ArmL").LocalRotation(), held);
}

TEST_F(AnimatorTest, TimeIsGameTime) {
    Animate();
    Send({"Run"});
    world().Time().SetTimeScale(0.5f);
    Frames(10);
    // Ten frames at half speed are worth five frames of state time.
    EXPECT_NEAR(animator->StateTime(), 5 * Testing::TestWorld::FRAME_TIME, 1e-5f);
}

TEST_F(AnimatorTest, MissingPartsAreSkippedWithoutComplaint) {
    Character({"Body", "LegL"});
    const Quaternion legLRest = Part("LegL").LocalRotation();
    Animate();
    Send({"Run"});
    Frames(9);
    // The run cycle keeps its default length here, so the leg is only held to a loose lower bound
    // instead of the exact swing.
    EXPECT_GT(PoseAngles(Part("LegL"), legLRest).x, 30.0f);
    EXPECT_TRUE(test.LogLines().Entries.empty());
}

TEST_F(AnimatorTest, ConfiguredPartPathsReachDeeperParts) {
    Character({"Body"});
    Engine::Ref<Engine::SceneObject> arm = world().CreateObject("Sleeve", &Part("Body"));
    const Quaternion rest = arm->GetTransform().LocalRotation();
    animator = model->AddComponent<Animator>();
    // The path starts at the animator's own object, so this reaches a grandchild of "Model". It is
    // set before the first frame.
    animator->SetPartPath(Engine::BodyPart::ArmL, "Body/Sleeve");
    Frames(1);
    Send({"Disappointed"});
    // This test does not go through Animate(), so the default cross-fade applies; the slumped pose
    // is compared only after 60 frames, when the fade must be over.
    Frames(60);
    EXPECT_NEAR(PoseAngles(arm->GetTransform(), rest).x, 10.0f, 0.05f) << "the slumped arm";
}

TEST_F(AnimatorTest, ACloneKeepsTheSettingsAndAnimatesItsOwnParts) {
    Engine::Ref<Engine::SceneObject> original = world().CreateTemplate("Character");
    Engine::Ref<Engine::SceneObject> leg = world().CreateObject("Leg", &original->GetTransform());
    Engine::Ref<Animator> configured = original->AddComponent<Animator>();
    configured->SetCrossFadeTime(0.4f);
    configured->SetRunCycle(1.2f);
    configured->SetPartPath(Engine::BodyPart::LegL, "Leg");

    Engine::Ref<Engine::SceneObject> copy = world().Instantiate(*original);
    Engine::Ref<Animator> cloned = copy->GetComponent<Animator>();
    ASSERT_TRUE(cloned);
    EXPECT_EQ(cloned->CrossFadeTime(), 0.4f);
    EXPECT_EQ(cloned->RunCycle(), 1.2f);
    EXPECT_EQ(cloned->PartPath(Engine::BodyPart::LegL), "Leg");
    // The copied 0.4 s fade would still be blending when the pose is checked 0.3 s into the run,
    // so it is turned off on the clone.
    cloned->SetCrossFadeTime(0.0f);
    Frames(1);
    cloned->SetTrigger("Run");
    // The first of these frames switches to Run at time 0; the other 18 make the 0.3 s.
    Frames(19);  // a quarter of the 1.2 s cycle
    const Quaternion rest = leg->GetTransform().LocalRotation();
    EXPECT_NEAR(PoseAngles(*copy->GetTransform().Find("Leg"), rest).x, CharacterPose::RUN_LEG_SWING, 0.05f);
    EXPECT_EQ(leg->GetTransform().LocalRotation(), rest) << "the template stays as it was";
}

}  // namespace

namespace {

TEST(AnimationRegistrationTest, ContentCanMakeTheComponentsAndCallTheirMethodsByName) {
    auto& registry = Engine::TypeRegistry::Instance();
    for (const char* name : {"Animator", "RagdollController", "FullBodyIK"}) {
        const Engine::TypeInfo* info = registry.Find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->Create && info->Create()) << name;
    }

    Testing::TestWorld test;
    Engine::Ref<Engine::SceneObject> object = test.World().CreateObject("Model");
    Engine::Ref<Engine::Animator> animator = object->AddComponent<Engine::Animator>();
    Engine::Ref<Engine::RagdollController> ragdoll = object->AddComponent<Engine::RagdollController>();
    test.Frames(1);
    // A method is found by its name together with its argument types, so the type listed here has
    // to match the parameter.
    const Engine::MethodInfo* setTrigger = registry.FindMethod(*animator, "SetTrigger", {typeid(std::string)});
    ASSERT_NE(setTrigger, nullptr);
    std::string trigger = "Dance";
    // Arguments travel as untyped pointers. Each must point to an object of exactly the type used
    // in the lookup, here a std::string and not a character pointer, and that object must outlive
    // the call.
    void* triggerArgument[] = {&trigger};
    setTrigger->Invoke(*animator, triggerArgument);
    test.Frames(1);
    EXPECT_EQ(animator->CurrentState(), Engine::AnimatorState::Dance);

    const Engine::MethodInfo* setState = registry.FindMethod(*ragdoll, "SetState", {typeid(int)});
    ASSERT_NE(setState, nullptr);
    int dead = Engine::RagdollController::DEAD;
    void* stateArgument[] = {&dead};
    setState->Invoke(*ragdoll, stateArgument);
    // No frame is stepped first: unlike a trigger, a ragdoll state takes effect within the call.
    EXPECT_EQ(ragdoll->State(), Engine::RagdollController::DEAD);
}

}  // namespace
