#include "InProcessGame.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/gameplay/TargetButtonBehaviour.h"
#include "game/level/LevelManager.h"
#include "game/ui/AimHint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int FINGER = 0;
// A new player held at a row takes this long to aim at it, and as long again after a miss.
constexpr double REACTION_SECONDS = 3.0;
constexpr int MAX_SHOTS = 12;
// Frames the player stands still before it counts as held at a row.
constexpr int STANDING_FRAMES = 10;
constexpr int GESTURE_FRAMES = 12;

// The first levels played through the game's own world by a scripted finger; the idle autopilot
// only taps the flow's panels.
class FirstLevelsTest : public InProcessGame {
protected:
    void StartPlaying(int level) {
        Start(AutoplayMode::Idle, level);
        ASSERT_TRUE(PlayUntil([&] { return State() == LevelState::NotPlaying; }));
        ASSERT_TRUE(PlayUntil([&] { return State() == LevelState::Playing; }));
        script = dynamic_cast<Engine::ScriptedPointerSource*>(Engine::InputService::Of(World()).Source());
        ASSERT_NE(script, nullptr);
        player = World().FindObjectOfType<PlayerBehaviour>();
        ASSERT_TRUE(player);
        firstRow = Engine::Ref<TargetButtonBehaviour>(NextButtonAhead());
        ASSERT_TRUE(firstRow);
        firstRowAtStart = firstRow->isActive;
    }

    using LevelState = LevelManager::LevelStateType;
    LevelState State() { return LevelManager::Instance(World())->LevelState(); }
    Engine::World& World() { return session->World(); }
    double Now() { return World().Time().RealtimeSinceStartup(); }
    float Dpi() { return Engine::InputService::Of(World()).ScreenDpi(); }
    void Frame() {
        session->BeforeFrame();
        World().Step(GameSession::FRAME_TIME);
    }
    bool FirstRowPressed() { return firstRow->isActive != firstRowAtStart; }

    // Plays on until the runner has stood still for a while: it is held at the first row.
    bool PlayUntilHeld() {
        int still = 0;
        float lastZ = player->GetTransform().Position().z;
        return PlayUntil([&] {
            const float z = player->GetTransform().Position().z;
            still = std::fabs(z - lastZ) < 1e-4f ? still + 1 : 0;
            lastZ = z;
            return still >= STANDING_FRAMES || State() != LevelState::Playing;
        });
    }

    // A drag of so many inches from the press point, over a few frames; the drag is asked again at
    // every step, as a finger follows what the screen shows.
    void Drag(Engine::Vector2 press, const std::function<Engine::Vector2()>& dragInches) {
        script->TouchDown(Now(), FINGER, press);
        Frame();
        Engine::Vector2 at = press;
        for (int step = 1; step <= GESTURE_FRAMES; ++step) {
            at = press + dragInches() * Dpi() * (static_cast<float>(step) / GESTURE_FRAMES);
            script->TouchMove(Now(), FINGER, at);
            Frame();
        }
        at = press + dragInches() * Dpi();
        script->TouchMove(Now(), FINGER, at);
        Frame();
        script->TouchUp(Now(), FINGER, at);
        Frame();
    }

    // The player's own button nearest ahead of the runner.
    TargetButtonBehaviour* NextButtonAhead() {
        std::vector<Engine::Component*> found;
        World().CollectComponents(&Engine::SceneObject::Matches<TargetButtonBehaviour>, false, found);
        const Engine::Vector3 self = player->GetTransform().Position();
        TargetButtonBehaviour* nearest = nullptr;
        for (Engine::Component* component : found) {
            auto* button = static_cast<TargetButtonBehaviour*>(component);
            const Engine::Vector3 at = button->GetTransform().Position();
            if (!button->GetSceneObject().CompareTag("Bot") &&
                std::abs(at.x - self.x) < PlayerBehaviour::LANE_HALF_WIDTH && at.z > self.z &&
                (!nearest || at.z < nearest->GetTransform().Position().z))
                nearest = button;
        }
        return nearest;
    }

    // The drag that strikes the point, pressed where it stays on the screen.
    void ShootAt(const Engine::Vector3& point) {
        const auto drag = [&] { return player->DragToStrike(point).value_or(Engine::Vector2{0, 0}); };
        const Engine::Vector2 screen = Engine::UiSystem::Of(World()).ScreenSize();
        Drag({screen.x / 2, screen.y * (drag().y < 0 ? 0.8f : 0.2f)}, drag);
    }

    // The hint's gesture as it shows it now, from its press to its lift.
    Engine::Vector2 HintGesture() {
        AimHint& hint = *World().FindObjectOfType<AimHint>().Get();
        return (hint.FingerAt(1.0f) - hint.FingerAt(0.0f)) / Dpi();
    }

    Engine::ScriptedPointerSource* script = nullptr;
    Engine::Ref<PlayerBehaviour> player;
    Engine::Ref<TargetButtonBehaviour> firstRow;
    bool firstRowAtStart = false;  // the button flips at each press
};

// Done as the hand shows it, the gesture presses the first row's button, whether the player is
// still running up to the row (a drag up) or already held in front of it (a drag down).
TEST_F(FirstLevelsTest, TheHintsGesturePerformedPressesTheFirstRowsButton) {
    for (const int level : {1, 2}) {
        for (const bool held : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "level " << level << (held ? ", held at the row" : ", running"));
            ASSERT_NO_FATAL_FAILURE(StartPlaying(level));
            if (held) ASSERT_TRUE(PlayUntilHeld());
            ASSERT_EQ(State(), LevelState::Playing);
            const Engine::Vector2 gesture = HintGesture();
            EXPECT_EQ(gesture.y < 0, held) << "the drag's direction, " << gesture.y << " inches up";
            AimHint& hint = *World().FindObjectOfType<AimHint>().Get();
            Drag(hint.FingerAt(0.0f), [&] { return HintGesture(); });
            EXPECT_TRUE(PlayUntil([&] { return FirstRowPressed(); }, 60 * 3)) << "the arrow missed the button";
        }
    }
}

// A new player shoots only once the runner is held at a row, after a moment's thought, and on the
// first levels may miss the first row once: the bots leave room for that, and the level is won.
TEST_F(FirstLevelsTest, ANewPlayerWhoMissesTheFirstRowOnceStillWinsTheFirstLevels) {
    for (const int level : {1, 2, 3}) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        ASSERT_NO_FATAL_FAILURE(StartPlaying(level));
        bool missed = false;
        int shots = 0;
        while (State() == LevelState::Playing && shots < MAX_SHOTS) {
            ASSERT_TRUE(PlayUntilHeld());
            const double heldAt = Now();
            ASSERT_TRUE(
                PlayUntil([&] { return Now() >= heldAt + REACTION_SECONDS || State() != LevelState::Playing; }));
            if (State() != LevelState::Playing) break;
            ++shots;
            if (!missed) {
                // The arrow lands on the track just in front of the runner.
                const Engine::Vector3 spawn = player->GetTransform().Find("Spawn Point")->Position();
                ShootAt({spawn.x, 0, spawn.z + PlayerBehaviour::MIN_TARGET_LEAD + 1});
                ASSERT_FALSE(PlayUntil([&] { return FirstRowPressed(); }, 60)) << "the first shot was meant to miss";
                missed = true;
                continue;
            }
            const TargetButtonBehaviour* button = NextButtonAhead();
            ASSERT_NE(button, nullptr);
            ShootAt(button->GetTransform().Position());
            // The arrow lands and the row opens before the runner moves on.
            for (int frame = 0; frame < 30; ++frame) Frame();
        }
        EXPECT_TRUE(missed);
        EXPECT_TRUE(FirstRowPressed());
        EXPECT_EQ(State(), LevelState::Won) << "after " << shots << " shots";
    }
}

}  // namespace
