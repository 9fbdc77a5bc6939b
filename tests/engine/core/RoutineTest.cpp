/*
 * Checks coroutines that a behaviour starts and the world's scheduler resumes: when they run, what
 * each wait follows and what ends them. StartRoutine runs a routine up to its first wait, and
 * Frames then moves the world on so that waits come due. The routines write through references to
 * the test's locals, which must outlive the last resume.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Engine::Routine;
using Engine::Wait;

namespace {

class Host : public Engine::Behaviour {};

Routine CountFrames(int& counter) {
    for (;;) {
        ++counter;
        co_await Wait::NextFrame();
    }
}

// The wait is a by-value parameter, so it lives in the coroutine's own frame while the routine is
// suspended.
Routine SetAfter(Wait wait, bool& flag) {
    co_await std::move(wait);
    flag = true;
}

// Waits one frame first, so the exception comes out of a later resume and not out of StartRoutine.
Routine Fails() {
    co_await Wait::NextFrame();
    throw std::runtime_error("routine went wrong");
}

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() : host(test.World().CreateObject("Host")->AddComponent<Host>()) {}
    Testing::TestWorld test;
    Engine::Ref<Host> host;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    int counter = 0;
    host->StartRoutine(CountFrames(counter));
    EXPECT_EQ(counter, 1);
    test.Frames(3);
    EXPECT_EQ(counter, 4);
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    bool game = false, real = false;
    host->StartRoutine(SetAfter(Wait::GameSeconds(2), game));
    host->StartRoutine(SetAfter(Wait::RealSeconds(2), real));
    test.World().Time().SetTimeScale(0);
    // The two real seconds end between frames 119 and 121, even though game time stands still.
    test.Frames(119);
    EXPECT_FALSE(real);
    test.Frames(2);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    test.World().Time().SetTimeScale(1);
    test.Frames(125);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, ConditionAndFixedStepWaits) {
    bool condition = false, fixedStep = false, done = false;
    host->StartRoutine(SetAfter(Wait::Until([&] { return condition; }), done));
    host->StartRoutine(SetAfter(Wait::FixedStep(), fixedStep));
    test.Frames(1, 0.01f);
    EXPECT_FALSE(fixedStep);  // no fixed step is due yet
    // Together the two frames last 0.01 + 0.015 = 0.025 seconds, enough for the first fixed step.
    test.Frames(1, 0.015f);
    EXPECT_TRUE(fixedStep);
    test.Frames(3);
    EXPECT_FALSE(done);
    condition = true;
    test.Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StopsThroughItsHandleAndWithItsOwner) {
    int byHandle = 0, byDeactivation = 0, byDestruction = 0;
    auto handle = host->StartRoutine(CountFrames(byHandle));
    host->StopRoutine(handle);
    test.Frames(2);
    EXPECT_EQ(byHandle, 1);

    host->StartRoutine(CountFrames(byDeactivation));
    // Deactivation ends the routine for good. Activating the object again does not resume it, so
    // the count stays at 1.
    host->GetSceneObject().SetActive(false);
    host->GetSceneObject().SetActive(true);
    test.Frames(2);
    EXPECT_EQ(byDeactivation, 1);

    auto other = test.World().CreateObject("Other")->AddComponent<Host>();
    other->StartRoutine(CountFrames(byDestruction));
    test.World().Destroy(other->GetSceneObjectRef());
    test.Frames(3);
    EXPECT_EQ(byDestruction, 2);  // it still runs in the frame of the request
    EXPECT_EQ(test.World().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheBehaviourAloneKeepsItsRoutines) {
    int counter = 0;
    host->StartRoutine(CountFrames(counter));
    host->SetEnabled(false);
    test.Frames(2);
    // One run at the start and one in each of two frames; unlike deactivating the object,
    // disabling the behaviour ends nothing.
    EXPECT_EQ(counter, 3);
}

TEST_F(RoutineTest, AnInactiveBehaviourCannotStartARoutine) {
    int counter = 0;
    host->SetEnabled(false);
    // The refused routine does not even run to its first wait, and the returned handle tests
    // false.
    EXPECT_FALSE(host->StartRoutine(CountFrames(counter)));
    EXPECT_EQ(counter, 0);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndStopped) {
    host->StartRoutine(Fails());
    test.Frames(2);
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Error, "routine went wrong"));
    EXPECT_EQ(test.World().Routines().RunningCount(), 0u);
}

}  // namespace
