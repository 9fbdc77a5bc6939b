#pragma once

#include "engine/core/Vector3.h"

#include <string>

namespace Varidezeroz::Assistance {

// Ballistic launches: the velocity that carries a throw over an apex to a destination.
class KinematicEquations {
public:
    struct LaunchData {
        Engine::Vector3 InitialVelocity;
        float TimeToTarget = 0.0f;

        LaunchData() = default;
        LaunchData(Engine::Vector3 initialVelocity, float timeToTarget)
            : InitialVelocity(initialVelocity), TimeToTarget(timeToTarget) {}

        // "Initial velocity: (0.0, 20.0, 10.0) Time: 1"
        std::string ToString() const;
    };

    struct PathSegment {
        Engine::Vector3 From;
        Engine::Vector3 To;
    };

    // height is the apex above the origin, gravity a vertical acceleration (negative is down).
    // Nothing is validated: a destination above the apex gives NaN, a zero flight time an
    // infinite or NaN horizontal velocity, as single-precision arithmetic does.
    static LaunchData CalculateLaunchData(Engine::Vector3 origin, Engine::Vector3 destination, float height,
                                          float gravity);

    // Point of the flight at time seconds after launch.
    static Engine::Vector3 GetPositionAtTime(const LaunchData& launchData, Engine::Vector3 origin, float gravity,
                                             float time);

    // Samples the flight at resolution even steps up to the arrival and hands each segment,
    // starting at the origin, to drawLine(from, to): a debug line sink, never the game itself.
    template <class LineSink>
    static void DrawPath(const LaunchData& launchData, Engine::Vector3 origin, float gravity, int resolution,
                         LineSink&& drawLine) {
        Engine::Vector3 previous = origin;
        for (int i = 1; i <= resolution; ++i) {
            const float time = launchData.TimeToTarget * (static_cast<float>(i) / static_cast<float>(resolution));
            const Engine::Vector3 current = GetPositionAtTime(launchData, origin, gravity, time);
            drawLine(PathSegment{previous, current});
            previous = current;
        }
    }
};

}  // namespace Varidezeroz::Assistance
