#pragma once

#include "engine/core/Vector3.h"

// How an archer's arrow leaves the bow: the player and the bots each aim with one.
struct LaunchRecord {
    Engine::Vector3 initialVelocity;
    float timeToTarget = 0.0f;

    // The ballistic launch from origin over an apex height above it to destination.
    static LaunchRecord Calculate(Engine::Vector3 origin, Engine::Vector3 destination, float height, float gravity);
};
