#pragma once

#include "engine/core/Vector3.h"

// Where the player's aim target must lie for the shot to strike a point. The shot ends at the aim
// target, which stays at its own height (the ground); a point above that height is struck on the
// way down by aiming further on along the line from the spawn point, as far as makes the curve
// pass through it. Shared by the aim hint, which shows the drag, and the autopilot, which makes it.
class ArcAim {
public:
    static constexpr int SEARCH_STEPS = 40;

    // groundY: the aim target's height. A point out of the curve's reach gets the aim at its foot.
    static Engine::Vector3 AimPointFor(const Engine::Vector3& spawn, float groundY, const Engine::Vector3& point,
                                       float gravity);
};
