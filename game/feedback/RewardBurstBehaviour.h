#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

// A reward burst that content can bind to a moment (a win panel opening): count icons from a
// point of the effects manager's reward machine's container to its default target.
class RewardBurstBehaviour : public Engine::Behaviour {
public:
    int count = 10;
    // Anchored position under the reward machine's container.
    Engine::Vector2 spawnPoint;
    // Reward icon template; -1 is the default one.
    int templateIndex = -1;

    void Show();

    void Reflect(Engine::FieldVisitor& visitor) override;
};
