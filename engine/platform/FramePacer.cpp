/*
 * BeginFrame measures the frame and WaitAfterFrame plans the sleep, with the vsync flag linking
 * them: once BeginFrame clears it, VsyncPaces stays false. The first BeginFrame also seeds the
 * deadline, so it has to run before WaitAfterFrame.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

FramePacer::FramePacer(bool vsyncOn, int refresh) : vsync(vsyncOn), refreshRate(std::max(refresh, 0)) {}

bool FramePacer::VsyncPaces(int targetFrameRate) const {
    if (!vsync) return false;
    if (targetFrameRate <= 0) return true;
    return refreshRate > 0 && std::abs(refreshRate - targetFrameRate) <= REFRESH_TOLERANCE;
}

float FramePacer::BeginFrame(double now) {
    if (!started) {
        started = true;
        frameStart = now;
        deadline = now;
        return 1.0f / DEFAULT_FRAME_RATE;
    }
    const double elapsed = now - frameStart;
    frameStart = now;
    if (vsync) {
        const double refreshPeriod = 1.0 / (refreshRate > 0 ? refreshRate : DEFAULT_FRAME_RATE);
        // At 60 Hz the limit is about 8.3 ms; one slower frame restarts the count.
        quickFrames = elapsed < refreshPeriod / 2 ? quickFrames + 1 : 0;
        if (quickFrames >= QUICK_FRAMES_TO_DISTRUST) vsync = false;
    }
    return static_cast<float>(std::clamp(elapsed, 0.0, static_cast<double>(MAX_FRAME_TIME)));
}

double FramePacer::WaitAfterFrame(double now, int targetFrameRate) {
    const double period = 1.0 / (targetFrameRate > 0 ? targetFrameRate : DEFAULT_FRAME_RATE);
    deadline += period;
    // At 60 fps, 10 ms late keeps the schedule and 20 ms late restarts it from now.
    if (VsyncPaces(targetFrameRate) || deadline < now - period) deadline = now;
    return std::max(deadline - now, 0.0);
}

}  // namespace Engine
