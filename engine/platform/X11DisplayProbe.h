#pragma once

#include <chrono>
#include <string>

namespace Engine {

// Asks an X display whether it answers before a library blocks on it. Xlib waits for the
// server's reply to its connection setup without a limit, so a server that accepts the
// connection and then never speaks (hung, stopped, or a stale socket someone else listens on)
// would hang the game for ever, deaf to SIGTERM once SDL has taken that signal. The probe
// connects as Xlib does (abstract socket, then the socket file, or TCP port 6000 + N), sends the
// connection setup without credentials and waits for the first byte of any reply (success,
// failure or a request to authenticate all show a live server).
//
//   Engine::X11DisplayProbe::Check(std::getenv("DISPLAY"), Engine::X11DisplayProbe::ANSWER_LIMIT);
class X11DisplayProbe {
public:
    // A local server answers in milliseconds and one across a slow link in well under a second;
    // a few seconds more is what a person waits before the game says what is wrong.
    static constexpr std::chrono::milliseconds ANSWER_LIMIT{5000};

    // Throws std::runtime_error naming the display when it accepted the connection but did not
    // answer within `limit`. Returns when it answered, and also when it cannot be reached or the
    // name is not one of ours to probe ("host::0", a path): then the library that opens the
    // display reports that itself, at once.
    static void Check(const std::string& display, std::chrono::milliseconds limit);
};

}  // namespace Engine
