/*
 * Checks delayed calls, time freezes and cooldowns against a clock that the tests move by hand.
 * Routines are started on a host component, then frames are run and the counters or the time scale
 * are read. Much of it depends on the difference between game time, which stops when the scale is
 * zero, and real time, which does not.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "game/core/Cooldown.h"
#include "game/core/DelayedCalls.h"
#include "game/core/TimeController.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Varidezeroz::Core::Cooldown;
using Varidezeroz::Core::DelayedCalls;
using Varidezeroz::Core::TimeController;

namespace {

// An empty component whose only use is to own the routines.
class Host : public Engine::Behaviour {};

// Gives each test its own world and clock, starting at zero, with a host ready to run routines.
class TimingTest : public ::testing::Test {
protected:
    TimingTest() : host(test.World().CreateObject("Host")->AddComponent<Host>()) {}
    Engine::Time& time() { return test.World().Time(); }
    // Steps of a quarter second add up exactly and stay under the maximum frame delta.
    void Seconds(double seconds) { test.Frames(static_cast<int>(seconds * 4), 0.25f); }

    // Must stay above the host, since members are built in order of declaration and the host is
    // created in this world.
    Testing::TestWorld test;
    Engine::Ref<Host> host;
};

TEST_F(TimingTest, GameTimeCallsStopWithTheTimeScaleAndRealTimeCallsDoNot) {
    int game = 0, real = 0;
    host->StartRoutine(DelayedCalls::InvokeAfter(2.0f, [&] { ++game; }));
    host->StartRoutine(DelayedCalls::InvokeAfterRealtime(2.0f, [&] { ++real; }));
    time().SetTimeScale(0);
    // Seven quarter-second frames, one short of the two-second wait; the next frame completes it.
    Seconds(1.75);
    EXPECT_EQ(real, 0);
    Seconds(0.25);
    EXPECT_EQ(real, 1);
    Seconds(10);
    EXPECT_EQ(real, 1);  // once only
    EXPECT_EQ(game, 0);

    time().SetTimeScale(1);
    // The real seconds that went by at scale zero count for nothing here, so the game time call
    // still has its full two seconds to wait.
    Seconds(1.75);
    EXPECT_EQ(game, 0);
    Seconds(0.25);
    EXPECT_EQ(game, 1);
}

TEST_F(TimingTest, CallsWaitForAnyEngineConditionAndRunOnce) {
    bool open = false;
    int inlineCalls = 0, calls = 0, frames = 0;
    host->StartRoutine(
        DelayedCalls::InvokeAfterInline(Engine::Wait::Until([&] { return open; }), [&] { ++inlineCalls; }));
    host->StartRoutine(DelayedCalls::InvokeAfter(Engine::Wait::NextFrame(), [&] { ++frames; }));
    // Until and While watch the same flag in opposite senses, so both calls must be let go by the
    // one change.
    host->StartRoutine(DelayedCalls::InvokeAfter(Engine::Wait::While([&] { return !open; }), [&] { ++calls; }));
    EXPECT_EQ(frames, 0);  // the first step only hands the wait over
    test.Frames(3);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(inlineCalls + calls, 0);
    open = true;
    test.Frames(3);
    EXPECT_EQ(inlineCalls, 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimingTest, ACallStoppedBeforeItsWaitEndsNeverRuns) {
    int byHandle = 0, byDeactivation = 0;
    Engine::RoutineHandle handle = host->StartRoutine(DelayedCalls::InvokeAfter(1.0f, [&] { ++byHandle; }));
    Engine::Ref<Host> other = test.World().CreateObject("Other")->AddComponent<Host>();
    other->StartRoutine(DelayedCalls::InvokeAfterRealtime(1.0f, [&] { ++byDeactivation; }));
    // Stopped before a frame has run, so the wait cannot have ended.
    host->StopRoutine(handle);
    other->GetSceneObject().SetActive(false);
    Seconds(2);
    // Switching the object on again must not revive the routine that its deactivation ended.
    other->GetSceneObject().SetActive(true);
    Seconds(2);
    EXPECT_EQ(byHandle, 0);
    EXPECT_EQ(byDeactivation, 0);
}

TEST_F(TimingTest, AnEmptyActionIsRefusedWhereTheCallIsMade) {
    // No routine is started, so the exception must come from making the call and not from its
    // first step.
    EXPECT_THROW(DelayedCalls::InvokeAfter(1.0f, {}), std::invalid_argument);
    EXPECT_THROW(DelayedCalls::InvokeAfterInline(Engine::Wait::NextFrame(), nullptr), std::invalid_argument);
}

struct FrameFreezeCase {
    const char* Name;
    int Frames;
    float ScaleBefore;
};

// The fixture already derives from the GoogleTest base, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class FrameFreezeTest : public TimingTest, public ::testing::WithParamInterface<FrameFreezeCase> {};

TEST_P(FrameFreezeTest, HoldsTheScaleForTheGivenFramesAfterTheStartingOneThenSetsExactlyOne) {
    const FrameFreezeCase c = GetParam();
    time().SetTimeScale(c.ScaleBefore);
    // An integer as second argument counts frames; the float form used further down counts real
    // seconds.
    host->StartRoutine(TimeController::TimeFreezeProcess(0.0f, c.Frames));
    // With zero or negative frames the loop is skipped, so the scale must be back at one straight
    // after the start. With three, it is zero after 0, 1 and 2 frames and one after the third.
    for (int frame = 0; frame < c.Frames; ++frame) {
        EXPECT_EQ(time().TimeScale(), 0.0f) << "after " << frame << " frames";
        test.Frames(1);
    }
    EXPECT_EQ(time().TimeScale(), 1.0f);
    // The routine has to end as well, not just restore the scale.
    EXPECT_EQ(test.World().Routines().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameFreezeTest,
                         ::testing::Values(FrameFreezeCase{"Three", 3, 1.0f}, FrameFreezeCase{"Zero", 0, 1.0f},
                                           FrameFreezeCase{"Negative", -2, 1.0f},
                                           FrameFreezeCase{"TwoFromHalfScale", 2, 0.5f}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(TimingTest, TimedFreezeCountsRealTimeAndEndsAtOneWhateverTheScaleBefore) {
    time().SetTimeScale(0.5f);
    host->StartRoutine(TimeController::TimeFreezeProcess(0.0f, 1.0f));
    EXPECT_EQ(time().TimeScale(), 0.0f);
    Seconds(0.75);  // game time is frozen, real time is not
    EXPECT_EQ(time().TimeScale(), 0.0f);
    EXPECT_EQ(time().GameTime(), 0.0);
    Seconds(0.25);
    EXPECT_EQ(time().TimeScale(), 1.0f);
}

TEST_F(TimingTest, AFreezeStoppedEarlyLeavesTheScaleWhereItWasSet) {
    Engine::RoutineHandle frames = host->StartRoutine(TimeController::TimeFreezeProcess(0.25f, 10));
    test.Frames(2);
    host->StopRoutine(frames);
    // Well past the ten frames asked for. Setting the scale back is the routine's last act, so one
    // that is stopped never gets there.
    test.Frames(20);
    EXPECT_EQ(time().TimeScale(), 0.25f);
}

TEST_F(TimingTest, CooldownFollowsGameTimeFromItsLastReset) {
    Cooldown cooldown(3.0f, 100.0f);  // the initial time has no effect
    EXPECT_EQ(cooldown.ResetTime_(), 0.0);
    Seconds(2.75);
    EXPECT_FALSE(cooldown._Finished());
    // The target of 3 less the 2.75 seconds elapsed.
    EXPECT_FLOAT_EQ(cooldown.GetTimeLeft(), 0.25f);
    Seconds(0.25);
    EXPECT_TRUE(cooldown._Finished());

    Seconds(7);  // now 10
    cooldown.Reset();
    EXPECT_FALSE(cooldown._Finished());
    Seconds(2.75);
    EXPECT_FALSE(cooldown._Finished());
    Seconds(0.25);
    EXPECT_TRUE(cooldown._Finished());
    Seconds(1);  // now 14
    // Last reset at 10 and now 14, so 4 seconds have passed. The time left is 3 - 4 = -1, as it is
    // not held at zero.
    EXPECT_FLOAT_EQ(cooldown.GetElapsedTime(), 4.0f);
    EXPECT_FLOAT_EQ(cooldown.GetTimeLeft(), -1.0f);

    // Replaces the target of 3 and starts counting afresh from 14.
    cooldown.Reset(10.0f);
    EXPECT_EQ(cooldown.TargetElapsedTime(), 10.0f);
    EXPECT_FALSE(cooldown._Finished());
    cooldown.Finish();
    EXPECT_TRUE(cooldown._Finished());
    EXPECT_FLOAT_EQ(cooldown.GetTimeLeft(), 0.0f);
}

TEST_F(TimingTest, CooldownStopsWithTheTimeScale) {
    Cooldown cooldown(1.0f, 0.0f);
    time().SetTimeScale(0);
    // Five real seconds against a target of one, yet no game time has passed.
    Seconds(5);
    EXPECT_FALSE(cooldown._Finished());
}

// Finish works by subtraction from the clock, which cannot resolve a target far
// below its own precision; the cooldown must still read as finished.
TEST_F(TimingTest, CooldownFinishReadsAsFinishedForAnyTarget) {
    Seconds(1);
    // From a clock at 1, subtracting 1e-20 leaves the clock's value unchanged, so plain elapsed
    // time would read 0 and fall short of the target. The others cover a plain value, one that
    // binary cannot hold exactly, zero, and a target far larger than the clock.
    for (float target : {3.0f, 0.3f, 0.0f, 1e-20f, 5e6f}) {
        Cooldown cooldown(target, 0.0f);
        cooldown.Finish();
        EXPECT_TRUE(cooldown._Finished()) << "target " << target;
    }
}

}  // namespace
