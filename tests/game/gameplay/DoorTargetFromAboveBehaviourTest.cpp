/*
 * Hits a gate by calling its button's Action() directly, without an arrow, and checks the door,
 * the zone and a runner waiting in front. The door takes half a second to move, while the zone
 * jumps at once and is what halts or frees the runner. DoorHeight and ZonePosition read the loaded
 * course, so LoadCourse must come first.
 */
#include "ObstacleCourse.h"

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/gameplay/MovePlayerBehaviour.h"
#include "game/gameplay/TargetButtonBehaviour.h"
#include "game/level/LevelManager.h"

#include <gtest/gtest.h>

namespace RunnerTesting {

namespace {

using Engine::Vector3;

class DoorTargetFromAboveBehaviourTest : public ObstacleCourse {
protected:
    float DoorHeight() { return Part("Gate/Door").Position().y; }
    Vector3 ZonePosition() { return Part("Gate/Zone").Position(); }
};

TEST_F(DoorTargetFromAboveBehaviourTest, EachHitLiftsOrLowersTheDoorOverHalfASecondAndMovesTheZoneAtOnce) {
    LoadCourse(Gate("Gate", 20.0f));
    // The zone's centre lies half a unit behind the gate's own z of 20; opening drops it by 10, to
    // y = -9.
    const Vector3 closed{0, 1, 20.5f};
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(DoorHeight(), 2.0f) << "settling closed at start-up leaves the door where it stands";
    EXPECT_EQ(ZonePosition(), closed);

    ButtonOf("Gate").Action();
    EXPECT_EQ(ZonePosition(), closed + Vector3(0, -10, 0)) << "the first hit opens the zone at once";
    // Halfway through the move only the bounds are checked, so the test does not depend on how the
    // motion is eased.
    Seconds(0.25f);
    EXPECT_GT(DoorHeight(), 2.0f);
    EXPECT_LT(DoorHeight(), 3.5f) << "still rising";
    // Together with the 0.25 s above this makes 0.55 s, just past the half second, so the final
    // height can be compared.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(DoorHeight(), 3.5f) << "lifted by 1.5";
    EXPECT_EQ(Part("Gate/Door").Position().z, 20.0f) << "only the height moves";

    ButtonOf("Gate").Action();
    EXPECT_EQ(ZonePosition(), closed) << "the second hit puts the zone back at once";
    Seconds(0.25f);
    EXPECT_GT(DoorHeight(), 2.0f);
    EXPECT_LT(DoorHeight(), 3.5f) << "still lowering";
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(DoorHeight(), 2.0f);
}

TEST_F(DoorTargetFromAboveBehaviourTest, ARunnerHaltedBeforeTheClosedGateResumesAtItsSpeedOnTheFirstHit) {
    LoadCourse(RunnerObject("Runner", 0.0f) + ", " + Gate("Gate", 10.0f));
    const Runner runner = RunnerNamed("Runner");
    Levels().StartLevel();
    ASSERT_TRUE(FramesUntil([&] { return runner.Move->localSpeed == 0.0f; })) << "the closed gate's zone halts it";
    Seconds(0.5f);
    const float halted = runner.Body->Position().z;
    EXPECT_LT(halted, 10.0f) << "in front of the gate";
    EXPECT_EQ(runner.Move->localSpeed, 0.0f) << "and it stays halted";

    ButtonOf("Gate").Action();
    // The runner reacts to the zone leaving it, not to the button, so frames must pass before its
    // speed is back.
    Frames(2);
    EXPECT_EQ(runner.Move->localSpeed, runner.Move->speed) << "the zone left it: it runs at its speed again";
    EXPECT_TRUE(FramesUntil([&] { return runner.Body->Position().z > 12.0f; }, 60)) << "through the gate";
}

}  // namespace

}  // namespace RunnerTesting
