/*
 * Plans a throw under constant gravity and evaluates points along it. The plan gives a launch
 * velocity and flight time for an arc that peaks at a chosen height above the origin and ends at
 * the destination. Use the same origin and gravity for both steps, or the points leave the planned
 * arc. Gravity is signed along y, negative for down.
 */
#include "game/core/KinematicEquations.h"

#include "engine/core/Mathf.h"
#include "engine/core/ShortestFloatText.h"

#include <cmath>

namespace Varidezeroz::Assistance {

namespace {}  // namespace

std::string KinematicEquations::LaunchData::ToString() const {
    return "Initial velocity: " + InitialVelocity.ToString() + " Time: " + Engine::ShortestFloatText(TimeToTarget);
}

KinematicEquations::LaunchData KinematicEquations::CalculateLaunchData(Engine::Vector3 origin,
                                                                       Engine::Vector3 destination, float height,
                                                                       float gravity) {
    const Engine::Vector3 horizontal(destination.x - origin.x, 0.0f, destination.z - origin.z);
    // Height and gravity need opposite signs, and the destination must not lie beyond the peak, or
    // a square root gives NaN. With gravity -10, height 5 and level ends, rise and fall take 1
    // second each and the vertical speed is 10.
    const float riseTime = std::sqrt(-2.0f * height / gravity);
    const float fallTime = std::sqrt(2.0f * (destination.y - origin.y - height) / gravity);
    const float flightTime = riseTime + fallTime;
    const float verticalSpeed = std::sqrt(-2.0f * gravity * height);
    // The negated sign points the launch against gravity: upwards when gravity is negative.
    const Engine::Vector3 velocity =
        horizontal / flightTime + Engine::Vector3::Up() * verticalSpeed * -Engine::Mathf::Sign(gravity);
    return LaunchData(velocity, flightTime);
}

Engine::Vector3 KinematicEquations::GetPositionAtTime(const LaunchData& launchData, Engine::Vector3 origin,
                                                      float gravity, float time) {
    // For that throw, the height above the origin is 10 - 5 = 5 at 1 second and 20 - 20 = 0 at 2.
    return origin + launchData.InitialVelocity * time + Engine::Vector3(0.0f, gravity, 0.0f) * time * time / 2.0f;
}

}  // namespace Varidezeroz::Assistance
