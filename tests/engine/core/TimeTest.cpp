/*
 * Checks how Time turns the length of a real frame into game time, unscaled time and a number of
 * fixed steps. A test usually passes a frame to RunFrame, which opens it and runs the steps that
 * come due, then compares the clocks. Tests that look at the state between those calls drive
 * BeginFrame themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "engine/core/Time.h"

namespace Engine {
namespace {

// Runs one frame the way the world loop does and returns the steps it ran.
int RunFrame(Time& time, float unscaledDelta) {
    // BeginFrame only reports how many steps are due. The caller has to run them, because steps
    // left out are counted again on the next frame.
    const int steps = time.BeginFrame(unscaledDelta);
    for (int i = 0; i < steps; ++i) {
        time.BeginFixedStep();
        time.EndFixedStep();
    }
    return steps;
}

TEST(TimeTest, ZeroScaleStopsGameTimeButNotRealTime) {
    Time time;
    RunFrame(time, 0.1f);
    time.SetTimeScale(0.0f);
    int steps = 0;
    for (int i = 0; i < 10; ++i) {
        steps += RunFrame(time, 0.1f);
    }
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    // Only the first frame, at scale 1, adds game time. The ten frozen frames add 1.0 s to the
    // unscaled clock alone.
    EXPECT_NEAR(time.GameTime(), 0.1, 1e-6);
    EXPECT_NEAR(time.UnscaledTime(), 1.1, 1e-6);
    EXPECT_EQ(time.RealtimeSinceStartup(), time.UnscaledTime());
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(time.FrameCount(), 11);
}

TEST(TimeTest, ScaleSlowsGameTime) {
    Time time;
    time.SetTimeScale(0.5f);
    RunFrame(time, 0.1f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
    EXPECT_NEAR(time.GameTime(), 0.05, 1e-6);
    EXPECT_NEAR(time.UnscaledTime(), 0.1, 1e-6);
}

struct StepCase {
    float Frame;
    float Fixed;
    int Frames;
    int ExpectedSteps;
};

// GoogleTest picks this overload up by argument lookup when it prints a case.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "frame " << c.Frame << " s, fixed " << c.Fixed << " s, " << c.Frames << " frames";
}

class TimeFixedStepCountTest : public ::testing::TestWithParam<StepCase> {};

// Frame and step lengths that are equal or exact multiples must not lose a step to rounding.
TEST_P(TimeFixedStepCountTest, StepsMatchElapsedGameTime) {
    const StepCase& c = GetParam();
    Time time;
    time.SetFixedDeltaTime(c.Fixed);
    int steps = 0;
    for (int i = 0; i < c.Frames; ++i) {
        steps += RunFrame(time, c.Frame);
    }
    EXPECT_EQ(steps, c.ExpectedSteps);
    // Together these bounds keep fixed time less than one step behind game time and never ahead of
    // it.
    EXPECT_LE(time.FixedTime(), time.GameTime());
    EXPECT_GT(time.FixedTime() + c.Fixed, time.GameTime());
}

// Expected steps are total time over step length: 100 frames of 0.05 s make 5 s, and 5 / 0.02 is
// 250.
INSTANTIATE_TEST_SUITE_P(FrameRates, TimeFixedStepCountTest,
                         ::testing::Values(StepCase{1.0f / 60.0f, 0.02f, 60, 50}, StepCase{0.02f, 0.02f, 1000, 1000},
                                           StepCase{0.05f, 0.02f, 100, 250}, StepCase{0.01f, 0.02f, 100, 50},
                                           StepCase{1.0f / 30.0f, 1.0f / 60.0f, 300, 600}));

TEST(TimeTest, DeltaTimeReportsTheFixedStepInsideOne) {
    Time time;
    const int steps = time.BeginFrame(0.05f);
    ASSERT_EQ(steps, 2);
    // Fixed time moves on when a step begins, so it already reads 0.02 inside the first one.
    time.BeginFixedStep();
    EXPECT_TRUE(time.InFixedStep());
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.02f);
    EXPECT_NEAR(time.FixedTime(), 0.02, 1e-6);
    time.EndFixedStep();
    time.BeginFixedStep();
    EXPECT_NEAR(time.FixedTime(), 0.04, 1e-6);
    time.EndFixedStep();
    EXPECT_FALSE(time.InFixedStep());
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
}

TEST(TimeTest, StepsNotRunStayDue) {
    Time time;
    // These two steps are never run, so the next call counts the whole 0.10 s: 0.10 / 0.02 = 5.
    EXPECT_EQ(time.BeginFrame(0.05f), 2);
    EXPECT_EQ(time.BeginFrame(0.05f), 5);
}

TEST(TimeTest, LongFrameIsCappedAtMaximumDeltaTime) {
    Time time;
    const int steps = RunFrame(time, 2.0f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), Time::DEFAULT_MAXIMUM_DELTA_TIME);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 2.0f);
    EXPECT_NEAR(time.UnscaledTime(), 2.0, 1e-6);
    // Without the cap, 2 s would give 100 steps of 0.02 s.
    EXPECT_EQ(steps, 16);
}

TEST(TimeTest, CapAppliesToTheScaledDelta) {
    Time time;
    time.SetTimeScale(2.0f);
    // The raw 0.25 s is below the default cap, but doubled to 0.5 s it is above it.
    RunFrame(time, 0.25f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), Time::DEFAULT_MAXIMUM_DELTA_TIME);
    time.SetMaximumDeltaTime(1.0f);
    RunFrame(time, 0.25f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.5f);
}

TEST(TimeTest, BackwardsOrNaNFrameDoesNotRunTimeBackwards) {
    Time time;
    RunFrame(time, 0.1f);
    RunFrame(time, -0.5f);
    RunFrame(time, std::numeric_limits<float>::quiet_NaN());
    // Negative and NaN lengths still count as frames but add nothing to either clock.
    EXPECT_NEAR(time.GameTime(), 0.1, 1e-6);
    EXPECT_NEAR(time.UnscaledTime(), 0.1, 1e-6);
    EXPECT_EQ(time.FrameCount(), 3);
}

TEST(TimeTest, OutOfRangeSettingsAreClamped) {
    Time time;
    time.SetTimeScale(-3.0f);
    EXPECT_EQ(time.TimeScale(), 0.0f);
    time.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(time.TimeScale(), 0.0f);
    time.SetTargetFrameRate(0);
    EXPECT_EQ(time.TargetFrameRate(), -1);
    time.SetTargetFrameRate(60);
    EXPECT_EQ(time.TargetFrameRate(), 60);

    // A zero fixed step would make the step count endless.
    time.SetTimeScale(1.0f);
    time.SetFixedDeltaTime(0.0f);
    EXPECT_EQ(time.FixedDeltaTime(), Time::MIN_FIXED_DELTA_TIME);
    // The scale had to return to 1 first, as a frame at scale 0 makes no steps due. The margin of
    // one step allows for rounding in the division.
    EXPECT_NEAR(time.BeginFrame(0.1f), 1000, 1);
}

}  // namespace
}  // namespace Engine
