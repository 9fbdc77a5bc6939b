#pragma once

#include "app/GameSession.h"
#include "app/Screenshot.h"

#include <optional>

// What a runner is asked for: the session, the size of what shows it and a screenshot.
struct RunOptions {
    GameSession::Options Session;
    // Of the window in window coordinates, or of a headless screenshot in pixels; 0 takes the
    // project's window size.
    int Width = 0;
    int Height = 0;
    std::optional<Screenshot> Shot;
};
