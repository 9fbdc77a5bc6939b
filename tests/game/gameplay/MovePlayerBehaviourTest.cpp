/*
 * Drives a runner along a straight track frame by frame and checks how level events and trigger
 * zones change its speed, animation triggers and equipment. A test loads a runner, usually with
 * one zone ahead of it, takes the handles from RunnerNamed, starts the level and runs frames until
 * a condition holds. The zone's layer selects the reaction, except that a speed-zone tag on the
 * PushBack layer turns the knock-back into a change of speed. Positions are read along z, the
 * running direction.
 */
#include "RunnerTrack.h"

#include "engine/animation/Animator.h"
#include "engine/animation/FullBodyIK.h"
#include "engine/core/CaptureLogSink.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/gameplay/MovePlayerBehaviour.h"
#include "game/level/LevelManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace RunnerTesting {

namespace {

using State = LevelManager::LevelStateType;

constexpr float SPEED_TOLERANCE = 1e-3f;

class MovePlayerBehaviourTest : public RunnerTrack {
protected:
    float Z(const Runner& runner) const { return runner.Object->GetTransform().Position().z; }
};

TEST_F(MovePlayerBehaviourTest, StandsUntilTheLevelStartsThenRunsForwardAtItsSpeed) {
    Load(RunnerObject("Runner", 0.0f));
    const Runner runner = RunnerNamed("Runner");
    Frames(30);
    EXPECT_EQ(runner.Move->localSpeed, 0.0f);
    EXPECT_NEAR(Z(runner), 0.0f, 0.01f);
    // Stop is sent again in each standing frame, so the count grows with the frames; later tests
    // use this to tell a driven runner from one left alone.
    EXPECT_GE(runner.Model->TriggerCount("Stop"), 30) << "a standing runner sends Stop every frame";
    EXPECT_EQ(runner.Model->TriggerCount("Run"), 0);

    Levels().StartLevel();
    Frames(60);
    EXPECT_EQ(runner.Move->localSpeed, 10.0f);
    EXPECT_NEAR(runner.Body->Velocity().z, 10.0f, SPEED_TOLERANCE);
    // The 60 frames make up one second, and 0.3 leaves room for about two frames of travel at 10 /
    // 60 = 0.17 each.
    EXPECT_NEAR(Z(runner), 10.0f, 0.3f) << "a second at 10 per second";
    EXPECT_GE(runner.Model->TriggerCount("Run"), 59);
}

// One speed zone and the speeds expected around it. InsideSpeed is Speed plus the acceleration for
// a fast zone and minus it for a slow one.
struct SpeedZoneCase {
    const char* Name;
    const char* Tag;
    // Pasted into the runner's JSON after other fields, so a non-empty value has to begin with a
    // comma.
    const char* MoveFields;  // what the scene sets on the runner
    float Speed;
    float InsideSpeed;
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const SpeedZoneCase& c, std::ostream* out) { *out << c.Name; }

class SpeedZoneTest : public MovePlayerBehaviourTest, public ::testing::WithParamInterface<SpeedZoneCase> {};

TEST_P(SpeedZoneTest, ChangesTheSpeedByTheAccelerationInsideAndRestoresItOnLeavingWithoutAPushBack) {
    const SpeedZoneCase& c = GetParam();
    // The zone is on the PushBack layer in all four cases, so the tag alone has to keep the runner
    // from being knocked back.
    Load(RunnerObject("Runner", 0.0f, "", c.MoveFields) + ", " + ZoneObject("Zone", "PushBack", 3.0f, 6.0f, c.Tag));
    const Runner runner = RunnerNamed("Runner");
    int pushBacks = 0;
    runner.Move->OnPusBackStart.SubscribeLambda([&pushBacks] { ++pushBacks; });
    Levels().StartLevel();

    // The speed is read at z 5, while the runner is inside the zone, and again past z 11, once it
    // has left.
    ASSERT_TRUE(FramesUntil([&] { return Z(runner) > 5.0f; }));
    EXPECT_EQ(runner.Move->localSpeed, c.InsideSpeed);
    EXPECT_NEAR(runner.Body->Velocity().z, c.InsideSpeed, SPEED_TOLERANCE);

    ASSERT_TRUE(FramesUntil([&] { return Z(runner) > 11.0f; }));
    EXPECT_EQ(runner.Move->localSpeed, c.Speed);
    EXPECT_NEAR(runner.Body->Velocity().z, c.Speed, SPEED_TOLERANCE);
    EXPECT_EQ(pushBacks, 0);
    EXPECT_TRUE(runner.Stuff->ActiveSelf());
}

// The first two cases set no fields and so pin the defaults, speed 10 and acceleration 5: 10 + 5 =
// 15 and 10 - 5 = 5. The configured ones use 8 and 3: 8 + 3 = 11 and 8 - 3 = 5.
INSTANTIATE_TEST_SUITE_P(
    Tags, SpeedZoneTest,
    ::testing::Values(SpeedZoneCase{"Fast", "FastZone", "", 10.0f, 15.0f},
                      SpeedZoneCase{"Slow", "SlowZone", "", 10.0f, 5.0f},
                      SpeedZoneCase{"FastConfigured", "FastZone", R"(, "speed": 8, "acceleration": 3)", 8.0f, 11.0f},
                      SpeedZoneCase{"SlowConfigured", "SlowZone", R"(, "speed": 8, "acceleration": 3)", 8.0f, 5.0f}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(MovePlayerBehaviourTest, AStopZoneHaltsTheRunnerUntilItsObjectMovesAwayThenItRunsOnAtItsSpeed) {
    Load(RunnerObject("Runner", 0.0f) + ", " + ZoneObject("Gate", "StopZone", 5.0f));
    const Runner runner = RunnerNamed("Runner");
    Levels().StartLevel();
    Frames(120);
    EXPECT_EQ(runner.Move->localSpeed, 0.0f);
    EXPECT_NEAR(runner.Body->Velocity().z, 0.0f, SPEED_TOLERANCE);
    const float halted = Z(runner);
    EXPECT_LT(halted, 5.0f) << "halted at the front of the zone";
    const int stops = runner.Model->TriggerCount("Stop");
    Frames(10);
    // Exactly one Stop per frame shows that the halted runner is still being driven and is only
    // waiting.
    EXPECT_EQ(runner.Model->TriggerCount("Stop"), stops + 10);
    EXPECT_NEAR(Z(runner), halted, 0.01f);

    // An opened obstacle drops its stop zone out of the way.
    Engine::Transform& gate = Root("Gate").GetTransform();
    // Only the zone is moved; the runner is not told, so it has to notice by itself that the zone
    // no longer holds it.
    gate.SetPosition(gate.Position() + Engine::Vector3(0.0f, -10.0f, 0.0f));
    Frames(2);
    EXPECT_EQ(runner.Move->localSpeed, 10.0f);
    Frames(30);
    // Thirty frames are half a second, which is 5 units at speed 10; the tolerance also covers the
    // two frames before them.
    EXPECT_NEAR(Z(runner), halted + 5.0f, 0.5f);
}

TEST_F(MovePlayerBehaviourTest, APushBackZoneKnocksTheBodyBackOverASecondAndGivesTheEquipmentBackAtTheEnd) {
    Load(RunnerObject("Runner", 0.0f) + ", " + ZoneObject("Spikes", "PushBack", 5.0f));
    const Runner runner = RunnerNamed("Runner");
    int starts = 0;
    int ends = 0;
    float startZ = 0.0f;
    float endZ = 0.0f;
    std::size_t startFrame = 0;
    std::size_t endFrame = 0;
    runner.Move->OnPusBackStart.SubscribeLambda([&] {
        // Only the first start records its position and frame, so a repeated event would raise the
        // count without spoiling the measurements.
        if (starts++ == 0) startZ = Z(runner), startFrame = test.World().FrameCount();
    });
    runner.Move->OnPusBackEnd.SubscribeLambda([&] {
        if (ends++ == 0) endZ = Z(runner), endFrame = test.World().FrameCount();
    });
    Levels().StartLevel();

    ASSERT_TRUE(FramesUntil([&] { return starts == 1; }));
    EXPECT_EQ(runner.Move->localSpeed, 0.0f);
    EXPECT_FALSE(runner.Stuff->ActiveSelf());
    EXPECT_FALSE(runner.Ik->Enabled());
    EXPECT_EQ(runner.Model->TriggerCount("PushBack"), 1);
    // Half of the one-second push-back, so the end event must not have come yet.
    Frames(30);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(runner.Stuff->ActiveSelf()) << "hidden for the whole push-back";

    ASSERT_TRUE(FramesUntil([&] { return ends == 1; }, 60));
    EXPECT_EQ(starts, 1);
    // The knock-back covers 2.5 units against the running direction, measured between the two
    // events.
    EXPECT_NEAR(endZ, startZ - 2.5f, 1e-3f);
    // One frame of leeway, because the start and the end may be reported at different points
    // within a frame.
    EXPECT_NEAR(static_cast<float>(endFrame - startFrame), 60.0f, 1.0f) << "one second of frames";
    EXPECT_TRUE(runner.Stuff->ActiveSelf());
    EXPECT_TRUE(runner.Ik->Enabled());
    EXPECT_EQ(runner.Model->TriggerCount("StandUp"), 1);
    EXPECT_EQ(runner.Move->localSpeed, 10.0f) << "the retreat left the zone, which gives the speed back";
}

// A finish trigger's layer and the level state that entering it must lead to.
struct FinishCase {
    const char* Layer;
    State Outcome;
};

void PrintTo(const FinishCase& c, std::ostream* out) { *out << c.Layer; }

class FinishTest : public MovePlayerBehaviourTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishTest, EnteringTheFinishTriggerEndsTheLevelAndTheRunnerIsNoLongerDriven) {
    const FinishCase& c = GetParam();
    Load(RunnerObject("Runner", 0.0f) + ", " + ZoneObject("Line", c.Layer, 3.0f));
    const Runner runner = RunnerNamed("Runner");
    Levels().StartLevel();
    ASSERT_TRUE(FramesUntil([&] { return Levels().LevelState() != State::Playing; }, 120));
    EXPECT_EQ(Levels().LevelState(), c.Outcome);
    EXPECT_TRUE(runner.Move->isStop);

    // A standing runner would go on adding a Stop per frame and a running one a Run. Both counts
    // staying the same shows that the runner is no longer driven at all.
    const int runs = runner.Model->TriggerCount("Run");
    const int stops = runner.Model->TriggerCount("Stop");
    Frames(10);
    EXPECT_EQ(runner.Model->TriggerCount("Run"), runs);
    EXPECT_EQ(runner.Model->TriggerCount("Stop"), stops);
}

INSTANTIATE_TEST_SUITE_P(Layers, FinishTest,
                         ::testing::Values(FinishCase{"Finish", State::Won}, FinishCase{"FinishBot", State::Lost}),
                         [](const auto& test) { return std::string(test.param.Layer); });

TEST_F(MovePlayerBehaviourTest, AfterAWinTheModelTurnsToFaceBackAlongTheTrackAndDancesWithoutItsEquipment) {
    Load(RunnerObject("Runner", 0.0f) + ", " + ZoneObject("Line", "Finish", 3.0f));
    const Runner runner = RunnerNamed("Runner");
    // What the player's own component does on a win.
    Levels().OnLevelWin.SubscribeLambda([&runner] { runner.Move->Dance(); });
    Levels().StartLevel();
    ASSERT_TRUE(FramesUntil([&] { return Levels().LevelState() == State::Won; }, 120));
    Frames(40);

    // The track runs along +z, so half a turn about the vertical axis makes the model look toward
    // -z, where it came from.
    const Engine::Quaternion facingBack = Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f);
    EXPECT_LT(Engine::Quaternion::Angle(runner.Model->GetTransform().Rotation(), facingBack), 0.5f);
    // The count is taken 40 frames after the win, so a Dance sent every frame would show up here.
    EXPECT_EQ(runner.Model->TriggerCount("Dance"), 1);
    EXPECT_EQ(runner.Move->localSpeed, 0.0f);
    EXPECT_FALSE(runner.Stuff->ActiveSelf());
    EXPECT_FALSE(runner.Ik->Enabled());
}

TEST_F(MovePlayerBehaviourTest, DisappointedStandsAndHidesTheEquipment) {
    Load(RunnerObject("Runner", 0.0f));
    const Runner runner = RunnerNamed("Runner");
    Levels().StartLevel();
    Frames(10);
    runner.Move->Disappointed();
    EXPECT_EQ(runner.Move->localSpeed, 0.0f);
    EXPECT_FALSE(runner.Stuff->ActiveSelf());
    EXPECT_FALSE(runner.Ik->Enabled());
    EXPECT_EQ(runner.Model->TriggerCount("Disappointed"), 1);
}

TEST_F(MovePlayerBehaviourTest, ADestroyedRunnerLeavesNoSubscriptionOnTheLevelEvents) {
    Load(RunnerObject("Runner", 0.0f));
    // Establishes that the runner did subscribe; without this, the zero below could pass for a
    // runner that never listened.
    EXPECT_EQ(Levels().OnLevelStart.Count(), 1u);
    test.World().Destroy(Root("Runner"));
    Frames(1);
    EXPECT_EQ(Levels().OnLevelStart.Count(), 0u);
    EXPECT_EQ(Levels().OnLevelWin.Count(), 0u);
    EXPECT_EQ(Levels().OnLevelLose.Count(), 0u);
    // Raises the events once more after the runner is gone, so a leftover handler would be called
    // here.
    Levels().StartLevel();
    Levels().WinLevel();
}

TEST_F(MovePlayerBehaviourTest, LostEquipmentIsReportedWithTheRunnerAndTheField) {
    Load(RunnerObject("Runner", 0.0f) + ", " + ZoneObject("Spikes", "PushBack", 3.0f));
    // The equipment is destroyed before the start, and the push-back is the first thing to need
    // it. Thirty frames at speed 10 cover 5 units, enough to reach the zone at 3.
    test.World().Destroy(*RunnerNamed("Runner").Stuff);
    Levels().StartLevel();
    Frames(30);
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Error,
                                         "'Runner (MovePlayerBehaviour)': stuff (Transform) has been destroyed"));
    // The error was expected, so it is taken out of the captured log before the test ends.
    test.LogLines().Clear();
}

}  // namespace

}  // namespace RunnerTesting
