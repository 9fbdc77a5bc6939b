/*
 * Runs the archery scene with its level started and checks the feedback that goes with play:
 * haptics, confetti, coins flying to the score, bow and dance poses, button rings and camera
 * shake. Tests mostly trigger an event by calling the gameplay or level method directly, advance
 * frames, and then read the scene's components. Haptics are read from a recording backend, whose
 * list keeps growing through a test. Several effects are short, so their peak is sampled frame by
 * frame, and later frames check that they have ended.
 */
#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/LogLevel.h"
#include "engine/core/LogSink.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/HapticsService.h"
#include "engine/services/backends/RecordingHapticsBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/feedback/RewardMachine.h"
#include "game/gameplay/EnemyBehaviour.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/gameplay/TargetButtonBehaviour.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelTracker.h"
#include "game/level/ScoreManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Engine::HapticKind;

// The archery scene at level 1, with the level started: the feedback as the content binds it.
class ArcheryFeedbackTest : public ::testing::Test {
protected:
    ArcheryFeedbackTest() : content(test.World(), ARCHERY_CONTENT_DIR) {
        Engine::World& world = test.World();
        // Stored before the project and scene are loaded, so that the level is chosen from this
        // value.
        world.Settings().SetInt(LevelTracker::LEVEL_SETTINGS_KEY, 1);
        content.LoadProject();
        Engine::UiSystem::Of(world).SetScreenSize({1080, 1920});
        scene = &content.LoadScene("scenes/archery.json");
        // The cast is unchecked: the test world's haptics service has to run on the recording
        // backend.
        record = &static_cast<Engine::RecordingHapticsBackend&>(Engine::HapticsService::Find(world)->Backend());
        test.Frames(1);
        LevelManager::Instance()->StartLevel();
        test.Frames(1);
    }

    // The path starts below the current level's root, so "Gate P 1/Button" is the Button child of
    // "Gate P 1". A path that does not exist is not handled, so names must match the content.
    Engine::SceneObject& InLevel(const std::string& path) {
        return LevelGenerationManager::Instance()->GetLevel()->GetTransform().Find(path)->GetSceneObject();
    }
    // A root the scene shows: the object pool keeps its put-away copies inactive at the root.
    Engine::SceneObject* Root(const std::string& name) {
        for (Engine::SceneObject* root : test.World().ActiveScene().Roots())
            if (root->GetName() == name && root->ActiveSelf()) return root;
        return nullptr;
    }
    // Counts over the whole record since the scene was set up, not since the last call. A second
    // knock-down therefore makes the count 2.
    std::size_t Played(HapticKind kind) const {
        return static_cast<std::size_t>(std::count_if(record->Requests().begin(), record->Requests().end(),
                                                      [kind](const auto& request) { return request.Kind == kind; }));
    }
    // How far the runner's left upper arm is turned from its rest: a raised bow arm is far out.
    static float BowArmAngle(const Engine::SceneObject& runner) {
        const Engine::ModelInstance& archer = *runner.GetComponentInChildren<Engine::ModelInstance>();
        const Engine::Model& model = *archer.GetModel();
        // One node index serves both the posed instance and the model's rest poses. Both rotations
        // are local to the parent joint, so turning the body or shoulder does not change the
        // angle.
        const int arm = model.FindNode("UpperArm.L");
        return Engine::Quaternion::Angle(archer.Node(arm)->LocalRotation(),
                                         model.RestPoses()[static_cast<std::size_t>(arm)].Rotation);
    }
    void ExpectNoErrorLogged() {
        for (const Engine::LogEntry& entry : test.LogLines().Entries)
            EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Message;
    }

    // The content library is built from this world, so the world has to be declared before it.
    Testing::TestWorld test;
    Engine::ContentLibrary content;
    Engine::Scene* scene = nullptr;
    Engine::RecordingHapticsBackend* record = nullptr;
};

TEST_F(ArcheryFeedbackTest, AWinPlaysConfettiASuccessHapticAndABurstThatCountsUpTheScore) {
    LevelManager::Instance()->WinLevel();
    test.Frames(1);
    EXPECT_EQ(Played(HapticKind::Success), 1u);
    EXPECT_NE(Root("Confetti 1"), nullptr) << "the confetti plays as its own object";
    Engine::Transform& rewards = RewardMachine::Instance()->Container()->GetTransform();
    // The burst puts 20 pieces under the container at once; their 100 points are checked only
    // after they have had time to arrive.
    EXPECT_EQ(rewards.ChildCount(), 20u);

    test.Frames(90);  // every coin has scattered and arrived
    EXPECT_EQ(ScoreManager::Instance()->Score(), 100);
    const Engine::Text& winScore =
        *Root("Canvas")->GetTransform().Find("Win/Score")->GetSceneObject().GetComponent<Engine::Text>();
    EXPECT_EQ(winScore.GetText(), "100") << "the win panel counts the coins in";

    // Long enough for confetti, coins and pulses to finish. The scale has to return to exactly
    // one, so a pulse that leaves a remainder would fail.
    test.Frames(240);
    EXPECT_EQ(Root("Confetti 1"), nullptr) << "spent confetti stops showing";
    EXPECT_EQ(winScore.GetTransform().LocalScale(), Engine::Vector3::One()) << "the counter settles after its pulses";
    EXPECT_EQ(rewards.ChildCount(), 0u);
    ExpectNoErrorLogged();
}

// Each coin ends its flight on the counter, which swells as it lands; the score counts it.
TEST_F(ArcheryFeedbackTest, CoinsLandOnTheCounterAndPulseIt) {
    LevelManager::Instance()->WinLevel();
    test.Frames(1);
    RewardMachine& machine = *RewardMachine::Instance();
    const Engine::RectTransform& counter = *machine.DefaultTargetRect();
    Engine::Transform& rewards = machine.Container()->GetTransform();
    // The gain is measured from here, so points already held would not disturb the check.
    const int before = ScoreManager::Instance()->Score();
    float largestScale = 1.0f;
    int landedOnCounter = 0;
    // Landings and pulses last only moments, so each frame is sampled; the state at the end would
    // show neither.
    for (int frame = 0; frame < 120; ++frame) {
        test.Frames(1);
        largestScale = std::max(largestScale, counter.GetTransform().LocalScale().x);
        // Coins leave the container as they finish, so the child count is read anew for each step.
        for (std::size_t i = 0; i < rewards.ChildCount(); ++i) {
            const auto* icon = rewards.GetChild(i).GetSceneObject().GetComponent<Engine::RectTransform>().TryGet();
            // This counts sightings, not coins: one coin resting on the counter for two frames
            // counts twice. That is why only more than zero is expected below.
            if (icon && (icon->AnchoredPosition() - counter.AnchoredPosition()).Magnitude() < 0.5f) ++landedOnCounter;
        }
    }
    EXPECT_GT(largestScale, 1.1f) << "the counter pulses as coins arrive";
    EXPECT_GT(landedOnCounter, 0) << "coins end their flight at the counter";
    EXPECT_EQ(ScoreManager::Instance()->Score(), before + 100);
    // Nothing may remain waiting to be paid out once the full 100 has reached the score.
    EXPECT_EQ(machine.PendingScore(), 0);
}

TEST_F(ArcheryFeedbackTest, ShotsRaiseTheBowOverTheRunForThePlayerAndTheBots) {
    Engine::SceneObject& player = InLevel("Player");
    const Engine::Animator& animator = *player.GetComponentInChildren<Engine::Animator>();
    test.Frames(30);
    EXPECT_LT(BowArmAngle(player), 45.0f) << "running, the bow arm swings low";
    player.GetComponent<PlayerBehaviour>()->Launch();
    // The arm rises and falls within the clip, so the largest angle is kept. The limits of 45 and
    // 70 degrees leave a clear gap between running and shooting.
    float raised = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        test.Frames(1);
        raised = std::max(raised, BowArmAngle(player));
    }
    EXPECT_EQ(animator.TriggerCount("Shoot"), 1);
    EXPECT_GT(raised, 70.0f) << "the shoot clip lifts the bow arm";
    test.Frames(30);
    EXPECT_FALSE(animator.IsShooting()) << "the clip plays once";

    // The bots shoot by themselves as they reach their targets.
    Engine::SceneObject& bot = InLevel("Bot Left");
    const Engine::Animator& botAnimator = *bot.GetComponentInChildren<Engine::Animator>();
    // Stops at the first shot, so the frames sampled below cover the clip from its start.
    for (int frame = 0; frame < 1200 && botAnimator.TriggerCount("Shoot") == 0; ++frame) test.Frames(1);
    ASSERT_GT(botAnimator.TriggerCount("Shoot"), 0) << "the bot shot within 20 s";
    // Without this reset the player's angle from above would satisfy the bot's check.
    raised = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        test.Frames(1);
        raised = std::max(raised, BowArmAngle(bot));
    }
    EXPECT_GT(raised, 70.0f);
}

// The bow sits on a joint of its own, which the dance scales to nothing and the run leaves whole.
TEST_F(ArcheryFeedbackTest, TheWinDancePutsTheBowAway) {
    Engine::SceneObject& player = InLevel("Player");
    const Engine::ModelInstance& archer = *player.GetComponentInChildren<Engine::ModelInstance>();
    // The joint is found by name in the shared model, and its index then picks the matching
    // transform of this runner.
    const Engine::Transform& bow = *archer.Node(archer.GetModel()->FindNode("Bow"));
    test.Frames(30);
    EXPECT_EQ(bow.LocalScale(), Engine::Vector3::One()) << "running with the bow in hand";
    LevelManager::Instance()->WinLevel();
    // Gives the dance time to take over from the run before the joint is measured.
    test.Frames(30);
    ASSERT_EQ(player.GetComponentInChildren<Engine::Animator>()->CurrentState(), Engine::AnimatorState::Dance);
    EXPECT_LT(bow.LocalScale().Magnitude(), 1e-4f) << "dancing with empty hands";
}

TEST_F(ArcheryFeedbackTest, AButtonHitShowsAGrowingRingThatFadesAway) {
    Engine::SceneObject& button = InLevel("Gate P 1/Button");
    const Engine::ParticleSystem& ring =
        *button.GetTransform().Find("Ring")->GetSceneObject().GetComponent<Engine::ParticleSystem>();
    button.GetComponent<TargetButtonBehaviour>()->Action();
    test.Frames(2);
    ASSERT_EQ(ring.Particles().size(), 1u);
    // Kept as a number, because the same particle is measured again later.
    const float early = ring.SizeOf(ring.Particles().front());
    test.Frames(10);
    // Guards front() against an empty list and, with exactly one particle, shows that no second
    // ring was emitted.
    ASSERT_EQ(ring.Particles().size(), 1u);
    EXPECT_GT(ring.SizeOf(ring.Particles().front()), early) << "the ring spreads out";
    EXPECT_LT(ring.ColorOf(ring.Particles().front()).a, ring.StartColor.a) << "and fades";
    test.Frames(30);
    // By now 42 frames have passed since the hit, and both the particle and the playing state must
    // be gone.
    EXPECT_TRUE(ring.Particles().empty());
    EXPECT_FALSE(ring.IsPlaying());
}

TEST_F(ArcheryFeedbackTest, ALossPlaysTheFailureHaptic) {
    LevelManager::Instance()->LoseLevel();
    test.Frames(1);
    EXPECT_EQ(Played(HapticKind::Failure), 1u);
    EXPECT_EQ(Played(HapticKind::Success), 0u);
}

TEST_F(ArcheryFeedbackTest, KnockDownsShakeTheCameraHardAndPlayAMediumHaptic) {
    const Engine::CameraRig& rig = *InLevel("Camera Rig/Main Camera").GetComponent<Engine::CameraRig>();
    EXPECT_EQ(rig.ShakeOffset(), Engine::Vector3::Zero());
    InLevel("Player").GetComponent<PlayerBehaviour>()->Dead();
    test.Frames(2);
    EXPECT_GT(rig.ShakeOffset().Magnitude(), 0.01f);
    EXPECT_EQ(Played(HapticKind::MediumImpact), 1u);
    test.Frames(60);
    // The offset has to be exactly zero here, so that the shake measured next comes from the bot's
    // fall alone.
    EXPECT_EQ(rig.ShakeOffset(), Engine::Vector3::Zero()) << "a heavy shake is over within a second";

    InLevel("Bot Left").GetComponent<EnemyBehaviour>()->Dead();
    test.Frames(2);
    EXPECT_GT(rig.ShakeOffset().Magnitude(), 0.01f);
    EXPECT_EQ(Played(HapticKind::MediumImpact), 2u);
}

TEST_F(ArcheryFeedbackTest, ShotsAndButtonHitsPlayALightHaptic) {
    InLevel("Player").GetComponent<PlayerBehaviour>()->Launch();
    // Read without advancing a frame: the haptic is requested within the launch call itself, and
    // the button's action below is checked in the same way.
    EXPECT_EQ(Played(HapticKind::LightImpact), 1u);
    test.Frames(12);
    InLevel("Gate P 1/Button").GetComponent<TargetButtonBehaviour>()->Action();
    EXPECT_EQ(Played(HapticKind::LightImpact), 2u);
    ExpectNoErrorLogged();
}

}  // namespace
