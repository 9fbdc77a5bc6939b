#include "engine/content/ContentLibrary.h"
#include "engine/core/LogLevel.h"
#include "engine/core/LogSink.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraRig.h"
#include "engine/services/HapticsService.h"
#include "engine/services/backends/RecordingHapticsBackend.h"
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
        world.Settings().SetInt(LevelTracker::LEVEL_SETTINGS_KEY, 1);
        content.LoadProject();
        Engine::UiSystem::Of(world).SetScreenSize({1080, 1920});
        scene = &content.LoadScene("scenes/archery.json");
        record = &static_cast<Engine::RecordingHapticsBackend&>(Engine::HapticsService::Find(world)->Backend());
        test.Frames(1);
        LevelManager::Instance()->StartLevel();
        test.Frames(1);
    }

    Engine::SceneObject& InLevel(const std::string& path) {
        return LevelGenerationManager::Instance()->GetLevel()->GetTransform().Find(path)->GetSceneObject();
    }
    Engine::SceneObject* Root(const std::string& name) {
        for (Engine::SceneObject* root : test.World().ActiveScene().Roots())
            if (root->GetName() == name) return root;
        return nullptr;
    }
    std::size_t Played(HapticKind kind) const {
        return static_cast<std::size_t>(std::count_if(record->Requests().begin(), record->Requests().end(),
                                                      [kind](const auto& request) { return request.Kind == kind; }));
    }
    void ExpectNoErrorLogged() {
        for (const Engine::LogEntry& entry : test.LogLines().Entries)
            EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Message;
    }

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
    EXPECT_EQ(rewards.ChildCount(), 20u);

    test.Frames(90);  // every coin has scattered and arrived
    EXPECT_EQ(ScoreManager::Instance()->Score(), 100);
    const Engine::Text& winScore =
        *Root("Canvas")->GetTransform().Find("Win/Score")->GetSceneObject().GetComponent<Engine::Text>();
    EXPECT_EQ(winScore.GetText(), "100") << "the win panel counts the coins in";

    test.Frames(240);
    EXPECT_EQ(Root("Confetti 1"), nullptr) << "spent confetti removes itself";
    EXPECT_EQ(rewards.ChildCount(), 0u);
    ExpectNoErrorLogged();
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
    EXPECT_EQ(rig.ShakeOffset(), Engine::Vector3::Zero()) << "a heavy shake is over within a second";

    InLevel("Bot Left").GetComponent<EnemyBehaviour>()->Dead();
    test.Frames(2);
    EXPECT_GT(rig.ShakeOffset().Magnitude(), 0.01f);
    EXPECT_EQ(Played(HapticKind::MediumImpact), 2u);
}

TEST_F(ArcheryFeedbackTest, ShotsAndButtonHitsPlayALightHaptic) {
    InLevel("Player").GetComponent<PlayerBehaviour>()->Launch();
    EXPECT_EQ(Played(HapticKind::LightImpact), 1u);
    test.Frames(12);
    InLevel("Gate P 1/Button").GetComponent<TargetButtonBehaviour>()->Action();
    EXPECT_EQ(Played(HapticKind::LightImpact), 2u);
    ExpectNoErrorLogged();
}

}  // namespace
