#pragma once

namespace Engine {

// Paces a windowed loop to the game's target frame rate, on a steady clock in seconds. Where the
// buffer swap waits for a display refreshing at the target rate (vsync), the swap paces alone;
// otherwise the loop sleeps to the next frame's deadline. Deadlines follow each other by the
// period, so the rate does not drift with the time each frame takes, and a frame that is late by
// more than that is not made up for with a burst of short ones.
//
// A swap that promises vsync but comes back at once (offscreen or virtual displays) is found out
// after a run of quick frames, and the loop sleeps from then on.
//
//   FramePacer pacer(window.VsyncOn(), displayRefreshRate);
//   for (;;) { world.Step(pacer.BeginFrame(Now())); window.Swap(); Sleep(pacer.WaitAfterFrame(Now(), target)); }
class FramePacer {
public:
    // The longest real frame time a frame is stepped with, so a stall (a window being dragged)
    // is not one long jump of the game.
    static constexpr float MAX_FRAME_TIME = 0.1f;
    // The pace when the game asks for none (a target of 0 or less) and vsync does not pace.
    static constexpr int DEFAULT_FRAME_RATE = 60;
    // A display within this many hertz of the target is taken to refresh at the target.
    static constexpr int REFRESH_TOLERANCE = 1;
    // Frames shorter than half a refresh in a row after which vsync is taken not to wait.
    static constexpr int QUICK_FRAMES_TO_DISTRUST = 30;

    // vsync: the swap was asked to wait for the display; refreshRate its rate in hertz, 0 unknown.
    FramePacer(bool vsync, int refreshRate);

    // As a frame begins: the real time since the previous frame began, clamped to
    // 0..MAX_FRAME_TIME; the first frame gets one period of DEFAULT_FRAME_RATE.
    float BeginFrame(double now);
    // Once the frame is shown: seconds to sleep before the next one begins, 0 or more.
    double WaitAfterFrame(double now, int targetFrameRate);

    bool VsyncPaces(int targetFrameRate) const;

private:
    bool vsync;
    int refreshRate;
    bool started = false;
    double frameStart = 0;
    double deadline = 0;
    int quickFrames = 0;
};

}  // namespace Engine
