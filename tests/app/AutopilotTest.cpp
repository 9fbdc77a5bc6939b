/*
 * Builds courses from JSON buttons and lets the autopilot play them through a scripted pointer,
 * checking where it aims and what it presses. Start wires the parts together and has to come first
 * in each test, because the autopilot keeps working on the source the input service now holds.
 * Each frame then runs BeforeFrame ahead of the world's step. Aiming is observed only through the
 * player's aim marker, which is active while the bow is drawn.
 */
#include "app/Autopilot.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "game/core/KinematicEquations.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/gameplay/PlayerCourse.h"
#include "game/gameplay/TargetButtonBehaviour.h"
#include "game/level/LevelManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

// The autopilot's aim on the player's course of the gameplay tests: the player runs along +Z from
// z = 0 with its bow at height 2.5 and its aim target 12 ahead at the same height.
namespace {

using Engine::Vector3;
using Varidezeroz::Assistance::KinematicEquations;

constexpr float DPI = 160.0f;

class AutopilotTest : public RunnerTesting::PlayerCourse {
public:
    // Public and static because the parameter list at the end of the tests calls it outside any
    // fixture object.
    static std::string Button(const std::string& name, Vector3 at, bool active = true,
                              const std::string& tag = "Untagged");

protected:
    // The course is loaded before its world is used for the input service and the autopilot. The
    // raw pointer is taken before the move, which leaves the local unique_ptr empty.
    void Start(const std::string& buttons, AutoplayMode mode = AutoplayMode::Play) {
        LoadCourse(buttons);
        auto source = std::make_unique<Engine::ScriptedPointerSource>(DPI);
        script = source.get();
        Engine::InputService::Of(test.World()).SetSource(std::move(source));
        autopilot.emplace(test.World(), *script, mode);
        Levels().StartLevel();
    }

    // Plays until the first shot leaves the bow; the aim target and the bow as they were then.
    struct Shot {
        Vector3 Target;
        Vector3 Spawn;
    };
    // A shot is the frame where the marker goes from shown to hidden. The result holds the
    // positions recorded one frame earlier, while the marker was still shown. Returns nullopt if
    // no such change comes within the limit.
    std::optional<Shot> FirstShot(int limit = 240) {
        bool aiming = false;
        for (int frame = 0; frame < limit; ++frame) {
            autopilot->BeforeFrame();
            Frames(1);
            const bool shown = Player().AimMarker()->GetSceneObject().ActiveSelf();
            if (aiming && !shown) return Shot{lastTarget, lastSpawn};
            aiming = shown;
            lastTarget = Target().Position();
            lastSpawn = SpawnPosition();
        }
        return std::nullopt;
    }

    // Not owned: the input service received the source, so this is valid only as long as that
    // source is kept there.
    Engine::ScriptedPointerSource* script = nullptr;
    std::optional<Autopilot> autopilot;
    Vector3 lastTarget;
    Vector3 lastSpawn;
};

std::string AutopilotTest::Button(const std::string& name, Vector3 at, bool active, const std::string& tag) {
    // The name and tag go into the JSON unescaped, so they must not contain quotes or backslashes.
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": {"position": [)" +
           std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) +
           R"(]}, "components": [{"type": "TargetButtonBehaviour", "isActive": )" + (active ? "true" : "false") + "}]}";
}

TEST_F(AutopilotTest, AimsTheNearestPlayerButtonAheadAtItsHeight) {
    // Pressed at 10 and BotOwn at 12 are nearer than Near at 24, so the aim lands on Near only if
    // inactive and bot-tagged buttons are passed over. Far at 40 checks the choice by distance.
    Start(Button("Far", {-3, 2.5f, 40}) + ", " + Button("Near", {2, 2.5f, 24}) + ", " +
          Button("Pressed", {0, 2.5f, 10}, false) + ", " + Button("BotOwn", {0, 2.5f, 12}, true, "Bot"));
    const std::optional<Shot> shot = FirstShot();
    ASSERT_TRUE(shot) << "never shot";
    EXPECT_NEAR(shot->Target.x, 2.0f, Autopilot::AIM_TOLERANCE * 2);
    EXPECT_NEAR(shot->Target.z, 24.0f, Autopilot::AIM_TOLERANCE * 2);
}

TEST_F(AutopilotTest, ABetterPlacedButtonIsStruckOnTheWayDownToAFartherAim) {
    const Vector3 button{-1.5f, 5.0f, 22};
    Start(Button("High", button));
    const std::optional<Shot> shot = FirstShot();
    ASSERT_TRUE(shot) << "never shot";
    EXPECT_GT(shot->Target.z, button.z + 1) << "aims beyond the button";
    // Where the previewed curve crosses the button's distance, it is at the button's height.
    const float apex = Vector3::Distance(shot->Spawn, shot->Target) / 12.0f;
    // The curve is rebuilt from the recorded shot. The apex rule of distance / 12 and the value
    // -40 have to match what the game uses, or the crossing is computed on another curve.
    const KinematicEquations::LaunchData launch =
        KinematicEquations::CalculateLaunchData(shot->Spawn, shot->Target, apex, -40.0f);
    // Speed along z is constant in flight, so the share of the distance is also the share of the
    // time. With a bow at z 2 and an aim at z 27, the button at 22 gives 20 / 25 = 0.8.
    const float share = (button.z - shot->Spawn.z) / (shot->Target.z - shot->Spawn.z);
    const Vector3 crossing =
        KinematicEquations::GetPositionAtTime(launch, shot->Spawn, -40.0f, launch.TimeToTarget * share);
    EXPECT_NEAR(crossing.x, button.x, 0.3f);
    EXPECT_NEAR(crossing.y, button.y, 0.3f);
}

// Buttons an arrow can strike: a trigger box with the effect the button plays.
std::string StrikableButton(const std::string& name, Vector3 at) {
    // The effect field repeats the object's own name, since the ParticleSystem sits on the same
    // object as the button.
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + ", " + std::to_string(at.z) + R"(]}, "components": [
        {"type": "BoxCollider", "isTrigger": true}, {"type": "ParticleSystem"},
        {"type": "TargetButtonBehaviour", "isActive": true, "effect": ")" +
           name + R"("}]})";
}

TEST_F(AutopilotTest, ItsShotsPressOneButtonAfterTheOther) {
    Start(StrikableButton("First", {1.5f, 2.5f, 20}) + ", " + StrikableButton("Second", {-2, 2.5f, 34}));
    // A button counts as pressed once its isActive, which starts as true here, has turned false.
    const auto pressed = [this](const char* name) {
        return !Root(name).GetComponent<TargetButtonBehaviour>()->isActive;
    };
    ASSERT_TRUE(FramesUntil(
        [&] {
            // The condition also drives the autopilot, so it gets its turn whenever FramesUntil
            // checks for the end.
            autopilot->BeforeFrame();
            return pressed("First") && pressed("Second");
        },
        300))
        << "first pressed: " << pressed("First") << ", second pressed: " << pressed("Second");
}

// A course and mode in which the autopilot has nothing to shoot at or must not play.
struct NoShot {
    const char* Name;
    std::string Buttons;
    AutoplayMode Mode;
};

class NoShotTest : public AutopilotTest, public ::testing::WithParamInterface<NoShot> {};

// Watches 120 frames and stops at the first one that shows the aim marker.
TEST_P(NoShotTest, NeverPressesTheInputPanel) {
    Start(GetParam().Buttons, GetParam().Mode);
    bool pressed = false;
    for (int frame = 0; frame < 120 && !pressed; ++frame) {
        autopilot->BeforeFrame();
        Frames(1);
        pressed = Player().AimMarker()->GetSceneObject().ActiveSelf();
    }
    EXPECT_FALSE(pressed);
}

// The Idle case has a reachable button at 20, so only the mode can keep the bow still there. In
// the other cases the mode is Play and the buttons' state, tag or distance must prevent the shot.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoShotTest,
    ::testing::Values(NoShot{"PressedBotsOrUnderTheBow",
                             AutopilotTest::Button("Pressed", {0, 2.5f, 20}, false) + ", " +
                                 AutopilotTest::Button("BotOwn", {0, 2.5f, 20}, true, "Bot") + ", " +
                                 AutopilotTest::Button("UnderTheBow", {0, 2.5f, 2}),
                             AutoplayMode::Play},
                      NoShot{"OutOfADragsReach", AutopilotTest::Button("Far", {0, 2.5f, 200}), AutoplayMode::Play},
                      NoShot{"Idle", AutopilotTest::Button("Near", {0, 2.5f, 20}), AutoplayMode::Idle}),
    [](const auto& test) { return std::string(test.param.Name); });

}  // namespace
