/*
 * Checks that winning a level plays the finish's particles, and that losing it or having the
 * effect disabled does not. The fixture loads a small scene from a temporary folder and keeps
 * references to the level manager, the particles and the effect. The tests then drive the level
 * through start, win or loss, and completion, and read the play count. One test instead loads a
 * template whose effect has no particles and expects a content error.
 */
#include "game/gameplay/FinishParticleBehaviour.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/FinishBehaviour.h"
#include "game/level/LevelManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A level manager waiting for its level to start, and the finish object as a level carries it:
// the marker and the effect wired to the particles beside them.
class FinishParticleBehaviourTest : public ::testing::Test {
protected:
    // The library is built from the world and the folder's path, so both members must be declared
    // before it: members are constructed in declaration order, whatever the order of this list.
    FinishParticleBehaviourTest() : library(test.World(), folder.Path()) {
        folder.Write("scenes/Finish.json", R"({"objects": [
          {"name": "LevelManager", "components": [{"type": "LevelManager"}]},
          {"name": "Finish", "components": [
             {"type": "FinishBehaviour"},
             {"type": "ParticleSystem", "PlayOnAwake": false},
             {"type": "FinishParticleBehaviour", "particle": "."}]}]})");
        library.LoadScene("scenes/Finish.json");
        levelManager = test.World().FindObjectOfType<LevelManager>();
        particle = test.World().FindObjectOfType<Engine::ParticleSystem>();
        effect = test.World().FindObjectOfType<FinishParticleBehaviour>();
        // The references are looked up as soon as the scene is loaded; this frame then runs before
        // any test starts the level.
        test.Frames(1);
    }

    Testing::TemporaryFolder folder;
    Testing::TestWorld test;
    Engine::ContentLibrary library;
    Engine::Ref<LevelManager> levelManager;
    Engine::Ref<Engine::ParticleSystem> particle;
    Engine::Ref<FinishParticleBehaviour> effect;
};

TEST_F(FinishParticleBehaviourTest, TheFinishCarriesTheMarkerAndPlaysOnceForEachWin) {
    EXPECT_TRUE(effect->GetComponent<FinishBehaviour>());
    // The second round shows that the effect still listens after a completed level and that each
    // win adds exactly one play: the count is 1, then 2.
    for (int win = 1; win <= 2; ++win) {
        levelManager->StartLevel();
        levelManager->WinLevel();
        EXPECT_EQ(particle->PlayCount(), win);
        EXPECT_TRUE(particle->IsPlaying());
        levelManager->CompleteLevel();
    }
}

TEST_F(FinishParticleBehaviourTest, NeverPlaysOnALoss) {
    levelManager->StartLevel();
    levelManager->LoseLevel();
    levelManager->CompleteLevel();
    EXPECT_EQ(particle->PlayCount(), 0);
}

TEST_F(FinishParticleBehaviourTest, AFinishWithoutItsParticlesIsRefusedAtLoad) {
    folder.Write("templates/Finish.json", R"({"name": "Finish", "components": [{"type": "FinishParticleBehaviour"}]})");
    try {
        library.LoadTemplate("templates/Finish.json");
        // Reached only when loading throws nothing, so a template that is accepted fails the test
        // rather than passing silently.
        ADD_FAILURE() << "loaded";
    } catch (const Engine::ContentError& error) {
        // Only this part of the message is required, so text around it may vary, but the file,
        // object, component and field must all be named.
        EXPECT_NE(
            std::string(error.what())
                .find(
                    "templates/Finish.json: object \"Finish\": component FinishParticleBehaviour: field \"particle\": not set"),
            std::string::npos)
            << error.what();
    }
}

TEST_F(FinishParticleBehaviourTest, ADisabledEffectMissesTheWinAndAReenabledOneHearsTheNext) {
    effect->SetEnabled(false);
    levelManager->StartLevel();
    levelManager->WinLevel();
    EXPECT_EQ(particle->PlayCount(), 0);
    // The missed level is completed before the effect is enabled again, so the count of 1 below
    // can come only from the second win.
    levelManager->CompleteLevel();

    effect->SetEnabled(true);
    levelManager->StartLevel();
    levelManager->WinLevel();
    EXPECT_EQ(particle->PlayCount(), 1) << "subscribed once again, not twice";
}

}  // namespace
