#pragma once

#include "engine/core/Vector3.h"

// The share of a runner's way from its start to the finish point that it has covered. Past the
// finish point the distance left counts as negative, so the share keeps rising above 1 instead of
// falling back as the runner runs on.
class RaceProgress {
public:
    // startDistance is the distance from start to finish, recorded when the runner was created.
    static float Of(Engine::Vector3 position, Engine::Vector3 start, Engine::Vector3 finish, float startDistance);
};
