#pragma once

#include "app/GameSession.h"
#include "app/RunOptions.h"

// Runs the game without a window at 1/60 s a frame until its frame limit or, when asked, until a
// number of levels is completed; quits it as a player would (so the stored settings are saved)
// and sums the run up in one line. Only a screenshot makes it draw: then the same renderer draws
// every frame into a hidden window of SDL's offscreen video driver, never onto a display.
class HeadlessRunner {
public:
    static constexpr float FRAME_TIME = GameSession::FRAME_TIME;
    static constexpr float SCREEN_DPI = GameSession::SCREEN_DPI;

    using Options = RunOptions;
    using Result = GameSession::Result;

    explicit HeadlessRunner(Options options);

    // Throws std::runtime_error as GameSession does, for a screenshot when no GL context can be had
    // or the run ended before its frame, and, when levels are asked for, at a level that can no
    // longer end (StuckLevelCheck), after quitting as usual.
    Result Run();

private:
    Options options;
};
