/*
 * Searches by bisection for the aim distance whose arc passes through a raised point. Each trial
 * computes a launch with the player's own distance-to-apex rule and measures its height above the
 * point.
 */
#include "game/gameplay/ArcAim.h"

#include "game/core/KinematicEquations.h"
#include "game/gameplay/PlayerBehaviour.h"

#include <cmath>

using Varidezeroz::Assistance::KinematicEquations;

Engine::Vector3 ArcAim::AimPointFor(const Engine::Vector3& spawn, float groundY, const Engine::Vector3& point,
                                    float gravity) {
    Engine::Vector3 aim{point.x, groundY, point.z};
    const float toPoint = std::hypot(aim.x - spawn.x, aim.z - spawn.z);
    // A point directly over or under the spawn gives no direction to aim along, and dividing by
    // toPoint would fail.
    if (point.y <= groundY || toPoint <= 0) return aim;
    const Engine::Vector3 along{(point.x - spawn.x) / toPoint, 0, (point.z - spawn.z) / toPoint};
    const auto heightAtPoint = [&](float reach) {
        const Engine::Vector3 end{spawn.x + along.x * reach, groundY, spawn.z + along.z * reach};
        const float apex = Engine::Vector3::Distance(spawn, end) / PlayerBehaviour::DISTANCE_PER_APEX_UNIT;
        const KinematicEquations::LaunchData launch =
            KinematicEquations::CalculateLaunchData(spawn, end, apex, gravity);
        // Horizontal speed is constant, so a point 10 away on a reach of 20 is passed at half the
        // flight time.
        const float t = launch.TimeToTarget * (toPoint / reach);
        return KinematicEquations::GetPositionAtTime(launch, spawn, gravity, t).y;
    };
    float low = toPoint;
    float high = toPoint * 4;
    // From here on, low falls short of the point's height and high meets or clears it.
    if (!(heightAtPoint(high) >= point.y)) return aim;
    for (int i = 0; i < SEARCH_STEPS; ++i) {
        const float middle = (low + high) / 2;
        (heightAtPoint(middle) >= point.y ? high : low) = middle;
    }
    return {spawn.x + along.x * high, groundY, spawn.z + along.z * high};
}
