#pragma once

#include <cstdint>

// When a camera follower copies its target.
enum class CameraUpdateMethod : std::int32_t {
    AfterFrame = 0,   // every frame, after all other per-frame work
    PhysicsStep = 1,  // every physics step
    EveryFrame = 2,   // every frame, with the ordinary per-frame work
};
