#pragma once

#include "engine/core/Behaviour.h"

// Initialises the analytics hooks when it is created.
class AnalyticsManager : public Engine::Behaviour {
protected:
    void Awake() override;
};
