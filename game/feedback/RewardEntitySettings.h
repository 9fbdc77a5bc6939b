#pragma once

#include "engine/core/DataAsset.h"
#include "game/core/RangeFloat.h"

// How a reward icon scatters and flies: distances in canvas units, times in seconds of game time.
class RewardEntitySettings : public Engine::DataAsset {
public:
    Varidezeroz::Assistance::RangeFloat BurstRadiusMultiplier;
    Varidezeroz::Assistance::RangeFloat TimeToScatterPoint;
    Varidezeroz::Assistance::RangeFloat TimeToFinalPoint;
    // Seconds between arriving and being removed.
    float DisableAfterSeconds = 2.0f;

    void Reflect(Engine::FieldVisitor& visitor) override;
};
