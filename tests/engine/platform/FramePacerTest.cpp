/*
 * Drives the frame pacer with a made-up clock, so no test really sleeps. Each simulated frame
 * calls BeginFrame with the current time, adds the cost of its work, then asks WaitAfterFrame how
 * long to sleep and adds that too. BeginFrame returns the time the frame should count for. The
 * later tests cover when vsync is left to do the waiting and when the pacer takes it back.
 */
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using Engine::FramePacer;

constexpr double PERIOD_60 = 1.0 / 60;

// Runs frames that each take `work` seconds before the wait, sleeping what the pacer asks.
void RunFrames(FramePacer& pacer, double& now, int frames, double work, int target) {
    // The loop ends just after a wait, so the caller's next BeginFrame falls where the following
    // frame is due.
    for (int i = 0; i < frames; ++i) {
        pacer.BeginFrame(now);
        now += work;
        now += pacer.WaitAfterFrame(now, target);
    }
}

TEST(FramePacerTest, WithoutVsyncFramesBeginOnePeriodApartWhateverTheyCost) {
    FramePacer pacer(false, 60);
    double now = 100;
    EXPECT_FLOAT_EQ(pacer.BeginFrame(now), 1.0f / 60) << "the first frame gets one nominal period";
    now += 0.004;
    EXPECT_NEAR(pacer.WaitAfterFrame(now, 60), PERIOD_60 - 0.004, 1e-9);
    // The clock is set to the exact due time, so the next BeginFrame measures one whole period
    // from the start at 100.
    now = 100 + PERIOD_60;
    EXPECT_NEAR(pacer.BeginFrame(now), PERIOD_60, 1e-6);
    // Frames of varied cost keep to the grid, so the rate does not drift.
    const double costs[] = {0.001, 0.012, 0.016, 0.0};
    // Each cost is below the period of about 0.01667 s, so a wait is always left: after 0.012 s of
    // work it is about 0.00467 s.
    for (double cost : costs) {
        now += cost;
        now += pacer.WaitAfterFrame(now, 60);
        EXPECT_NEAR(pacer.BeginFrame(now), PERIOD_60, 1e-6) << cost;
    }
}

TEST(FramePacerTest, ALateFrameIsNotMadeUpWithABurstOfShortOnes) {
    FramePacer pacer(false, 0);
    double now = 0;
    RunFrames(pacer, now, 3, 0.002, 60);
    pacer.BeginFrame(now);
    // Half a second is about thirty periods at 60 frames a second, so the frame is long overdue
    // and gets no wait.
    now += 0.5;  // a stall
    EXPECT_EQ(pacer.WaitAfterFrame(now, 60), 0.0);
    EXPECT_FLOAT_EQ(pacer.BeginFrame(now), FramePacer::MAX_FRAME_TIME) << "the stall is clamped";
    now += 0.002;
    EXPECT_NEAR(pacer.WaitAfterFrame(now, 60), PERIOD_60 - 0.002, 1e-9) << "a full period again, not a catch-up";
}

TEST(FramePacerTest, TheTargetRateIsReadEveryFrameAndNoneMeansTheDefault) {
    FramePacer pacer(false, 144);
    double now = 0;
    // The refresh rate of 144 plays no part without vsync: the last wait was made for a target of
    // 30, so the next frame begins 1/30 s after the one before.
    RunFrames(pacer, now, 2, 0.001, 30);
    EXPECT_NEAR(pacer.BeginFrame(now), 1.0 / 30, 1e-6);
    now += 0.001;
    now += pacer.WaitAfterFrame(now, -1);
    EXPECT_NEAR(pacer.BeginFrame(now), 1.0 / FramePacer::DEFAULT_FRAME_RATE, 1e-6);
}

TEST(FramePacerTest, VsyncPacesOnlyADisplayThatRefreshesAtTheTarget) {
    // One hertz either side of the target still counts as a match. An unknown refresh of 0 cannot
    // match an explicit target, but with no target (-1) vsync paces at whatever rate the display
    // has.
    const struct {
        bool Vsync;
        int Refresh;
        int Target;
        bool Paces;
    } cases[] = {{true, 60, 60, true},   {true, 59, 60, true},   {true, 61, 60, true},
                 {true, 144, 60, false}, {true, 0, 60, false},   {true, 0, -1, true},
                 {true, 120, -1, true},  {false, 60, 60, false}, {false, 60, -1, false}};
    for (const auto& c : cases) {
        const FramePacer pacer(c.Vsync, c.Refresh);
        EXPECT_EQ(pacer.VsyncPaces(c.Target), c.Paces) << c.Vsync << " " << c.Refresh << " " << c.Target;
    }
    FramePacer pacer(true, 60);
    double now = 0;
    pacer.BeginFrame(now);
    now += 0.002;
    EXPECT_EQ(pacer.WaitAfterFrame(now, 60), 0.0) << "the swap waits instead";
}

TEST(FramePacerTest, AVsyncSwapThatDoesNotWaitIsFoundOutAndTheLoopSleeps) {
    FramePacer pacer(true, 60);
    double now = 0;
    // Swaps that come back at once: no sleep while vsync is trusted.
    for (int i = 0; i < FramePacer::QUICK_FRAMES_TO_DISTRUST; ++i) {
        pacer.BeginFrame(now);
        now += 0.001;
        ASSERT_EQ(pacer.WaitAfterFrame(now, 60), 0.0) << i;
    }
    // The N begins in the loop have only N - 1 gaps between them; this one closes the Nth gap of 1
    // ms, which is when trust in vsync ends.
    pacer.BeginFrame(now);
    now += 0.001;
    EXPECT_FALSE(pacer.VsyncPaces(60));
    EXPECT_NEAR(pacer.WaitAfterFrame(now, 60), PERIOD_60 - 0.001, 1e-9);

    // A swap that does wait is never doubted.
    FramePacer waiting(true, 60);
    double then = 0;
    for (int i = 0; i < 3 * FramePacer::QUICK_FRAMES_TO_DISTRUST; ++i) {
        waiting.BeginFrame(then);
        then += PERIOD_60;  // the swap blocked until the refresh
        ASSERT_EQ(waiting.WaitAfterFrame(then, 60), 0.0) << i;
    }
    EXPECT_TRUE(waiting.VsyncPaces(60));
}

}  // namespace
