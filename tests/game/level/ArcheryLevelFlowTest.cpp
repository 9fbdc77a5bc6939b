/*
 * Plays through the archery scene's level flow: panels, buttons, stored settings, win camera,
 * coins and the aim hint. The fixture gives the world a temporary settings folder, loads the scene
 * and presses the start button by raising its click event. Tests then end the level through
 * LevelManager or aim through PlayerBehaviour, and compare panel texts, scores and what is on
 * disk. Many expectations hold only before or after a certain number of frames, so the order of
 * clicks, frames and checks is part of each test.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/feedback/RewardMachine.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelTracker.h"
#include "game/level/ScoreManager.h"
#include "game/ui/AimHint.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <string>

namespace {

// The archery scene from the content folder with its settings in a folder on disk, at level 1
// and run for a second: the level flow as the content binds its panels and buttons.
class ArcheryLevelFlowTest : public ::testing::Test {
protected:
    // A frame runs between loading and the click because the level manager raises its initial
    // event in its first frame. The screen size is fixed so that the rectangles measured in the
    // overlap test do not depend on the machine.
    ArcheryLevelFlowTest() : test(folder.Path()), content(test.World(), ARCHERY_CONTENT_DIR) {
        content.LoadProject();
        Engine::UiSystem::Of(test.World()).SetScreenSize({1080, 1920});
        content.LoadScene("scenes/archery.json");
        test.Frames(1);
        Click("Start/Tap To Play");
        test.Frames(60);  // the start panel has closed
    }

    // The path is relative to the root named Canvas, such as "Win/Level", and must exist in the
    // scene.
    Engine::SceneObject& InCanvas(const std::string& path) {
        for (Engine::SceneObject* root : test.World().ActiveScene().Roots())
            if (root->GetName() == "Canvas") return root->GetTransform().Find(path)->GetSceneObject();
        throw std::logic_error("no canvas");
    }
    // A root the scene shows: the object pool keeps its put-away copies inactive at the root.
    Engine::SceneObject* Root(const std::string& name) {
        for (Engine::SceneObject* root : test.World().ActiveScene().Roots())
            if (root->GetName() == name && root->ActiveSelf()) return root;
        return nullptr;
    }
    const std::string& TextOf(const std::string& path) {
        return InCanvas(path).GetComponent<Engine::Text>()->GetText();
    }
    // What a tap on the button does, as the content binds it.
    void Click(const std::string& path) { InCanvas(path).GetComponent<Engine::Button>()->OnClick.Raise(); }
    // Opens a second settings store on the same folder, so the answer comes from the file and not
    // from values the running game holds in memory. The result -1 means the key is not stored.
    int StoredOnDisk(const char* key) {
        // A separate, silent log keeps the reader's messages out of the lines that
        // ExpectNoErrorLogged examines.
        Engine::Log log;
        log.SetDefaultSinkEnabled(false);
        const Engine::StoredSettings reader(log, folder.Path());  // reads the file; the game's store holds the folder
        return reader.GetInt(key, -1);
    }
    // Looks at all lines recorded so far, so it belongs at the end of a test.
    void ExpectNoErrorLogged() {
        for (const Engine::LogEntry& entry : test.LogLines().Entries)
            EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Message;
    }

    // The order matters: the world is constructed with this folder's path and the content with
    // that world. Destruction runs in reverse, so the folder goes last.
    Testing::TemporaryFolder folder;
    Testing::TestWorld test;
    Engine::ContentLibrary content;
};

// Two states exist side by side right after a win: the stored values are already those of the next
// level with the full score, while the running game still shows level 1 and a score of 0. Running
// a frame before these checks would no longer prove that the write was immediate.
TEST_F(ArcheryLevelFlowTest, TheWinIsOnDiskAtOnceWithTheNextLevelAndTheBurstsScore) {
    ASSERT_EQ(StoredOnDisk(LevelTracker::LEVEL_SETTINGS_KEY), -1) << "a fresh folder";
    LevelManager::Instance()->WinLevel();
    // No frame has run: no auto-save, no coin has landed, nothing was continued or quit.
    EXPECT_EQ(StoredOnDisk(LevelTracker::LEVEL_SETTINGS_KEY), 2);
    EXPECT_EQ(StoredOnDisk(ScoreManager::BEST_SCORE_SETTINGS_KEY), 100);
    EXPECT_EQ(LevelManager::Instance()->Level(), 1) << "the win panel still names the level won";
    EXPECT_EQ(TextOf("Win/Level"), "Level 1");
    EXPECT_EQ(ScoreManager::Instance()->Score(), 0) << "the coins still count up on the panel";
}

TEST_F(ArcheryLevelFlowTest, TheWinCameraTurnsToFaceTheDancingRunnerFromAhead) {
    Engine::Transform& level = LevelGenerationManager::Instance()->GetLevel()->GetTransform();
    const Engine::Transform& camera = *level.Find("Camera Rig/Main Camera");
    const Engine::Transform& player = *level.Find("Player");
    // A function and not a value, because both the camera and the player have moved by the time it
    // is called.
    const auto towardsPlayer = [&] { return (player.Position() - camera.Position()).Normalized(); };
    EXPECT_LT(camera.Position().z, player.Position().z) << "while running the camera follows from behind";
    LevelManager::Instance()->WinLevel();
    // A second and a half, enough for the camera to finish its turn.
    test.Frames(90);
    EXPECT_GT(camera.Position().z, player.Position().z) << "ahead of the runner, the finish arch behind it";
    // For unit vectors a dot product above 0.9 means the view is less than about 26 degrees off
    // the player.
    EXPECT_GT(Engine::Vector3::Dot(camera.Forward(), towardsPlayer()), 0.9f) << "looking at it";
}

// The key is still absent after the loss, and Retry stays on level 1.
TEST_F(ArcheryLevelFlowTest, ALossStoresNoLevelAhead) {
    LevelManager::Instance()->LoseLevel();
    EXPECT_EQ(StoredOnDisk(LevelTracker::LEVEL_SETTINGS_KEY), -1);
    Click("Lose/Retry");
    EXPECT_EQ(LevelManager::Instance()->Level(), 1);
}

TEST_F(ArcheryLevelFlowTest, ContinueEndsTheCelebrationAtOnceAndCountsTheCoinsInFlight) {
    LevelManager::Instance()->WinLevel();
    // Few enough frames that coins are still on their way. The assertions below prove that coins,
    // confetti and pop-ups exist, without which finding them gone later would show nothing.
    test.Frames(10);  // the coins are scattering, the confetti and "Great run!" showing
    const Engine::Transform& rewards = RewardMachine::Instance()->Container()->GetTransform();
    ASSERT_EQ(rewards.ChildCount(), 20u);
    ASSERT_LT(ScoreManager::Instance()->Score(), 100);
    ASSERT_NE(Root("Confetti 1"), nullptr);
    ASSERT_GT(InCanvas("Pop Ups").GetTransform().ChildCount(), 0u);

    Click("Win/Continue");
    // Checked before a frame runs: the click itself has to count the coins in flight. Their
    // objects and the confetti may take one more frame to go.
    EXPECT_EQ(ScoreManager::Instance()->Score(), 100) << "every coin on its way is counted";
    EXPECT_EQ(RewardMachine::Instance()->PendingScore(), 0);
    test.Frames(1);
    EXPECT_EQ(TextOf("Start/Best"), "Best: 100");
    EXPECT_EQ(rewards.ChildCount(), 0u);
    EXPECT_EQ(Root("Confetti 1"), nullptr);
    EXPECT_EQ(InCanvas("Pop Ups").GetTransform().ChildCount(), 0u);
    EXPECT_EQ(LevelManager::Instance()->Level(), 2);

    Click("Start/Tap To Play");
    // Two seconds of level 2, in which a coin left over from the celebration would raise the score
    // above 100.
    test.Frames(120);
    EXPECT_EQ(ScoreManager::Instance()->Score(), 100) << "nothing lands during level 2";
    ExpectNoErrorLogged();
}

TEST_F(ArcheryLevelFlowTest, TheLosePanelShowsHowFarThePlayerRan) {
    test.Frames(120);  // the player runs on, whatever holds it up
    LevelManager::Instance()->LoseLevel();
    // Read right after the loss and used as the reference for the panel text and for the freeze
    // check.
    const float progress = LevelManager::Instance()->Progress();
    EXPECT_GT(progress, 0.05f);
    EXPECT_LT(progress, 1.0f);
    // The cast cuts the fraction off, so a progress of 0.379 reads "37% Complete".
    EXPECT_EQ(TextOf("Lose/Complete/Text"), std::to_string(static_cast<int>(progress * 100.0f)) + "% Complete");

    test.Frames(60);
    // Exact equality is intended: a frozen value is not recomputed, so even a tiny difference
    // means it still moves.
    EXPECT_EQ(LevelManager::Instance()->Progress(), progress) << "frozen at the loss";
    Click("Lose/Retry");
    test.Frames(1);
    EXPECT_EQ(LevelManager::Instance()->Progress(), 0.0f) << "the retried level starts again";
}

TEST_F(ArcheryLevelFlowTest, TheLosePanelsTextsAndItsPopUpNeverOverlap) {
    const char* const parts[] = {"Lose/Level", "Lose/Title", "Lose/Complete", "Lose/Score", "Lose/Best", "Lose/Retry"};
    Engine::UiSystem& ui = Engine::UiSystem::Of(test.World());
    const auto rectOf = [&](const Engine::SceneObject& object) {
        return *ui.ScreenRect(*object.GetComponent<Engine::RectTransform>());
    };
    LevelManager::Instance()->LoseLevel();
    test.Frames(1);
    // Starting b after a compares each pair once and no part with itself: 15 pairs for six parts.
    for (std::size_t a = 0; a < std::size(parts); ++a)
        for (std::size_t b = a + 1; b < std::size(parts); ++b)
            EXPECT_FALSE(rectOf(InCanvas(parts[a])).Overlaps(rectOf(InCanvas(parts[b]))))
                << parts[a] << " and " << parts[b];

    // Pop-ups are told apart by their text. A reference is kept instead of a pointer, so it reads
    // as false if the object is destroyed while the loop below runs.
    Engine::Ref<Engine::SceneObject> soClose;
    for (const Engine::Transform* child : InCanvas("Pop Ups").GetTransform().Children())
        if (child->GetSceneObject().GetComponent<Engine::Text>()->GetText() == "So close!")
            soClose = Engine::Ref<Engine::SceneObject>(child->GetSceneObject());
    ASSERT_TRUE(soClose);
    // Its whole rise and punch, until it is put away (kept inactive for the next pop-up).
    const auto showing = [&] { return soClose && soClose->ActiveInHierarchy(); };
    // The overlap is checked before each step, so the first position is covered too. The limit of
    // 200 frames ends the loop if the pop-up never goes away, and the check after it then fails.
    for (int frame = 0; frame < 200 && showing(); ++frame) {
        for (const char* part : parts)
            EXPECT_FALSE(rectOf(*soClose).Overlaps(rectOf(InCanvas(part)))) << part << " at frame " << frame;
        test.Frames(1);
    }
    EXPECT_FALSE(showing()) << "gone within its lifetime";
}

AimHint& Hint(Engine::World& world) { return *world.FindObjectOfType<AimHint>().Get(); }

TEST_F(ArcheryLevelFlowTest, TheAimHintShowsOnLevelOneUntilAShotWouldPressAButtonThenNeverAgain) {
    AimHint& hint = Hint(test.World());
    ASSERT_TRUE(hint.IsShowing()) << "a new player's first level";
    EXPECT_TRUE(InCanvas("Aim Hint/Finger").ActiveSelf());
    // The player belongs to the generated level, so it is reached through the level object and not
    // through the scene's roots.
    PlayerBehaviour& player = *LevelGenerationManager::Instance()
                                   ->GetLevel()
                                   ->GetTransform()
                                   .Find("Player")
                                   ->GetSceneObject()
                                   .GetComponent<PlayerBehaviour>();

    player.OnInputStart({1, 1});
    EXPECT_FALSE(hint.IsShowing()) << "out of the way while the player aims";
    player.OnInputEnd({1, 1});  // released at once: the preview never reached a button
    EXPECT_TRUE(hint.IsShowing()) << "shown again after a miss";
    // The count stands at 1 although the hint is now on screen for the second time.
    EXPECT_EQ(hint.Showings(), 1);

    player.OnInputStart({1, 1});
    // Drags up in small steps and stops as soon as a button is aimed at, so the test does not rely
    // on an exact distance. Sixty steps add up to 1.2 at most.
    for (int step = 0; step < 60 && !player.AimedButton(); ++step) player.OnInputMove({0, 0.02f});
    ASSERT_TRUE(player.AimedButton()) << "dragged up onto the first row";
    player.OnInputEnd({1, 1});
    EXPECT_FALSE(hint.IsShowing());
    EXPECT_TRUE(hint.IsRetired());
    EXPECT_EQ(test.World().Settings().GetInt(AimHint::RETIRED_SETTINGS_KEY, 0), 1) << "stored";

    // Retry leads back to level 1, where the hint would otherwise be due, so only its retirement
    // can keep it hidden.
    LevelManager::Instance()->LoseLevel();
    Click("Lose/Retry");
    test.Frames(30);
    Click("Start/Tap To Play");
    test.Frames(2);
    EXPECT_FALSE(hint.IsShowing()) << "level 1 again, but the lesson is learnt";
}

TEST_F(ArcheryLevelFlowTest, TheAimHintRetiresAfterThreeMissesAndNeverShowsOnLaterLevels) {
    AimHint& hint = Hint(test.World());
    PlayerBehaviour& player = *LevelGenerationManager::Instance()
                                   ->GetLevel()
                                   ->GetTransform()
                                   .Find("Player")
                                   ->GetSceneObject()
                                   .GetComponent<PlayerBehaviour>();
    // The assertion at the top of each round shows that the hint came back after the previous
    // miss. Only the last permitted miss retires it.
    for (int miss = 1; miss <= AimHint::MAX_SHOWINGS; ++miss) {
        ASSERT_TRUE(hint.IsShowing()) << "before miss " << miss;
        player.OnInputStart({1, 1});
        player.OnInputEnd({1, 1});
    }
    EXPECT_FALSE(hint.IsShowing());
    EXPECT_TRUE(hint.IsRetired());
}

// Builds its own world, because the fixture would already have started level 1. The stored level
// has to be set before the scene loads.
TEST(ArcheryAimHintLevelTest, OnlyTheFirstLevelShowsTheHint) {
    Testing::TestWorld test;
    test.World().Settings().SetInt(LevelTracker::LEVEL_SETTINGS_KEY, 2);
    Engine::ContentLibrary content(test.World(), ARCHERY_CONTENT_DIR);
    content.LoadProject();
    content.LoadScene("scenes/archery.json");
    test.Frames(1);
    LevelManager::Instance()->StartLevel();
    test.Frames(1);
    EXPECT_FALSE(Hint(test.World()).IsShowing());
    // Staying hidden on a later level must not use the hint up: it is not showing, but not retired
    // either.
    EXPECT_FALSE(Hint(test.World()).IsRetired());
}

}  // namespace
