#pragma once

#include "engine/core/Behaviour.h"

// Removes its object once it has fallen out of the world.
class OutDestroyer : public Engine::Behaviour {
public:
    // World Y strictly below this is out of the world.
    static constexpr float MIN_Y = -200.0f;

protected:
    void Update() override;
};
