#pragma once

#include "app/GameSession.h"
#include "app/RunOptions.h"

// Plays the game in a window: the person's mouse or fingers (or the autopilot, or a replay) play
// until the window is closed or the frames or levels asked for are done; then the game quits as
// it does headless (so the stored settings are saved) and the run is summed up the same way.
// Frames are stepped with the real frame time, but for a recorded run: that steps each frame by
// GameSession::FRAME_TIME, as headless runs and replays do, so the replay ends in the same state.
class WindowRunner {
public:
    using Options = RunOptions;

    explicit WindowRunner(Options options);

    // Throws std::runtime_error as GameSession does, when no window can be opened, and when a
    // screenshot was asked for and the run ended before its frame.
    GameSession::Result Run();

private:
    Options options;
};
