/*
 * Leaves the ballistic computation to KinematicEquations and copies its initial velocity and
 * flight time into the record the archers use.
 */
#include "game/gameplay/LaunchRecord.h"

#include "game/core/KinematicEquations.h"

LaunchRecord LaunchRecord::Calculate(Engine::Vector3 origin, Engine::Vector3 destination, float height, float gravity) {
    const Varidezeroz::Assistance::KinematicEquations::LaunchData launch =
        Varidezeroz::Assistance::KinematicEquations::CalculateLaunchData(origin, destination, height, gravity);
    return LaunchRecord{launch.InitialVelocity, launch.TimeToTarget};
}
