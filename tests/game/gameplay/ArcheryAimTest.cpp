/*
 * Plays the opening of a level with a scripted finger and checks where the aim preview ends, which
 * button it lights and how the marker looks. AimedLevel sets up the world, the finger's script and
 * the scene, then runs until the drag is complete with the finger still down. Its helpers look up
 * the player, the buttons and the marker in the generated level. Tests differ mainly in the drag
 * they pass, given in pixels from the press point.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/gameplay/TargetButtonBehaviour.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/level/LevelTracker.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Engine::Vector2;

constexpr float DPI = 160.0f;  // the baseline phone's density, at which 540 x 960 is 3.4 x 6 inches
constexpr Vector2 SCREEN{540, 960};
// In seconds, like the other times in the finger's script.
constexpr double DRAG_START = 0.5;

// Level 1 of the game's own content at the default window, played by a finger that taps the
// start panel and then, at once, presses low on the screen and drags by the given pixels.
class AimedLevel {
public:
    explicit AimedLevel(Vector2 drag) {
        // The level number, screen size and finger are all in place before the scene loads, so the
        // scene starts with them rather than picking them up later.
        test.World().Settings().SetInt(LevelTracker::LEVEL_SETTINGS_KEY, 1);
        content.LoadProject();
        Engine::UiSystem::Of(test.World()).SetScreenSize(SCREEN);
        auto finger = std::make_unique<Engine::ScriptedPointerSource>(DPI);
        // The tap lands at the centre of the 540 x 960 screen.
        finger->TouchDown(0.02, 0, {270, 480});
        finger->TouchUp(0.04, 0, {270, 480});
        const Vector2 press{270, 120};
        finger->TouchDown(DRAG_START, 0, press);
        // Ten moves spread the drag over 0.1 s. With a drag of (0, 150), the fifth one is at y =
        // 120 + 75 = 195.
        for (int step = 1; step <= 10; ++step)
            finger->TouchMove(DRAG_START + 0.01 * step, 0, press + drag * (step / 10.0f));
        // Ownership of the finger passes to the input service here, so the script must be complete
        // by now.
        Engine::InputService::Install(test.World()).SetSource(std::move(finger));
        content.LoadScene("scenes/archery.json");
        // About 0.65 s, or 39 frames: the last move comes at 0.6 s and no release is scripted, so
        // the player is still aiming when the tests look.
        test.Frames(static_cast<int>((DRAG_START + 0.15) * 60));
    }

    // The path starts below the generated level's root and must exist, because the result is
    // dereferenced unchecked.
    Engine::SceneObject& InLevel(const char* path) {
        return LevelGenerationManager::Instance()->GetLevel()->GetTransform().Find(path)->GetSceneObject();
    }
    PlayerBehaviour& Player() { return *InLevel("Player").GetComponent<PlayerBehaviour>(); }
    // The nearest button ahead in the lane at x.
    TargetButtonBehaviour& FirstButtonInLane(float x) {
        std::vector<Engine::Ref<TargetButtonBehaviour>> buttons;
        LevelGenerationManager::Instance()->GetLevel()->GetComponentsInChildren(buttons);
        // A button belongs to the lane if it is less than 1 unit from x sideways. Among those the
        // smallest z wins, whatever order the buttons were collected in.
        TargetButtonBehaviour* nearest = nullptr;
        for (const Engine::Ref<TargetButtonBehaviour>& button : buttons)
            if (std::abs(button->GetTransform().Position().x - x) < 1.0f &&
                (!nearest || button->GetTransform().Position().z < nearest->GetTransform().Position().z))
                nearest = button.Get();
        // Throwing ends the test with a clear message, where returning a reference would need a
        // button that does not exist.
        if (!nearest) throw std::logic_error("no button in the lane");
        return *nearest;
    }
    Engine::Color MarkerColor() {
        return Player().AimMarker()->GetSceneObject().GetComponent<Engine::Renderer>()->Material().GetColor(
            "_BaseColor");
    }

    Testing::TestWorld test;
    // Declared after the test world because it is built from it, and therefore destroyed before
    // it.
    Engine::ContentLibrary content{test.World(), ARCHERY_CONTENT_DIR};
};

TEST(ArcheryAimTest, ASmallDragUpReachesTheFirstRowAndLightsTheButtonAndTheMarker) {
    AimedLevel level({0, 150});
    TargetButtonBehaviour& ahead = level.FirstButtonInLane(0.0f);
    ASSERT_TRUE(level.Player().AimedButton()) << "150 px of drag at the default window reach the first row";
    // Compares addresses: the aimed button must be the very object found in the lane, not just one
    // like it.
    EXPECT_EQ(level.Player().AimedButton().Get(), &ahead);
    EXPECT_TRUE(ahead.IsHighlighted());
    const Engine::Color marker = level.MarkerColor();
    // With channels of at most 1, a sum above 1.5 needs both red and green above 0.5.
    EXPECT_GT(marker.r + marker.g, 1.5f) << "the marker shows a button will be pressed";
}

TEST(ArcheryAimTest, SidewaysAsSensitiveAsForward) {
    // Short drags, so the preview ends on the track where the target is.
    const Engine::Vector3 still = AimedLevel({0, 0}).Player().AimMarker()->Position();
    // Each level lives only until the end of its statement, so the position is copied out and one
    // world is gone before the next is built.
    const Engine::Vector3 forward = AimedLevel({0, 40}).Player().AimMarker()->Position();
    const Engine::Vector3 sideways = AimedLevel({40, 0}).Player().AimMarker()->Position();
    const float ahead = forward.z - still.z;
    EXPECT_GT(ahead, 2.0f);
    // The tolerance grows with the distance: if 40 px forward moved the marker 3 units, 40 px
    // sideways must move it between 2.85 and 3.15.
    EXPECT_NEAR(sideways.x - still.x, ahead, 0.05f * ahead);
    // A purely sideways drag must leave the forward distance as it was without a drag.
    EXPECT_NEAR(sideways.z, still.z, 0.05f * ahead);
}

TEST(ArcheryAimTest, APreviewEndingOnTheTrackGreysTheMarkerAndLightsNoButton) {
    AimedLevel level({0, 10});
    EXPECT_FALSE(level.Player().AimedButton());
    EXPECT_FALSE(level.FirstButtonInLane(0.0f).IsHighlighted());
    const Engine::Color marker = level.MarkerColor();
    // Nearly equal red and blue mean little tint, and the limit on red below keeps the marker from
    // being bright.
    EXPECT_LT(std::abs(marker.r - marker.b), 0.1f) << "grey";
    EXPECT_LT(marker.r, 0.7f);

    // The marker is at least 24 px across on the screen, wherever it lies.
    const Engine::Transform& aim = *level.Player().AimMarker();
    const Engine::Camera& camera = *level.InLevel("Camera Rig/Main Camera").GetComponent<Engine::Camera>();
    // Half the world scale serves as the radius, which fits a marker mesh one unit wide.
    const float radius = aim.LossyScale().x / 2.0f;
    // Both ends of the marker's width are projected through the level's own camera, so the
    // difference is its width in pixels at its actual distance.
    const Engine::Vector3 left =
        camera.WorldToScreenPoint(aim.Position() - Engine::Vector3{radius, 0, 0}, SCREEN.x, SCREEN.y);
    const Engine::Vector3 right =
        camera.WorldToScreenPoint(aim.Position() + Engine::Vector3{radius, 0, 0}, SCREEN.x, SCREEN.y);
    EXPECT_GE(right.x - left.x, 24.0f);
}

}  // namespace
