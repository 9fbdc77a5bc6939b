#pragma once

#include "app/GameSession.h"
#include "app/RunOptions.h"

#include <functional>
#include <memory>

namespace Engine {
class SdlApplication;
}

// Plays the game in a window: the person's mouse or fingers (or the autopilot, or a replay) play
// until the window is closed or the frames or levels asked for are done; then the game quits as
// it does headless (so the stored settings are saved) and the run is summed up the same way.
// Frames are stepped with the real frame time, but for a recorded run: that steps each frame by
// GameSession::FRAME_TIME, as headless runs and replays do, so the replay ends in the same state.
class WindowRunner {
public:
    using Options = RunOptions;

    explicit WindowRunner(Options options);
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Hands the run's result to `finished` once it ends. Throws std::runtime_error as
    // GameSession does, when no window can be opened, and when a screenshot was asked for and
    // the run ended before its frame. In the browser Run returns before the first frame (the
    // page runs them, see SdlApplication::Run), so the runner must outlive main there, and a
    // throw from a frame ends the program instead.
    void Run(std::function<void(const GameSession::Result&)> finished);

private:
    Options options;
    std::unique_ptr<Engine::SdlApplication> application;
    std::unique_ptr<GameSession> session;
    std::function<void(const GameSession::Result&)> finished;
};
