#pragma once

#include "engine/core/Routine.h"

namespace Varidezeroz::Core {

// Routines that hold the time scale of the current world (slow motion or a freeze)
// and then set it to exactly 1, not to the scale in force before. Stopped early,
// the scale stays where it was set.
class TimeController {
public:
    // Holds timeScale for the given number of frames after the starting one.
    static Engine::Routine TimeFreezeProcess(float timeScale, int frames);
    // Holds timeScale for the given seconds of real time.
    static Engine::Routine TimeFreezeProcess(float timeScale, float durationInSeconds);
};

}  // namespace Varidezeroz::Core
