#pragma once

#include "game/core/ICooldown.h"

namespace Engine {
class FieldVisitor;
}

namespace Varidezeroz::Core {

// Finished once TargetElapsedTime seconds of game time (which follows the time scale)
// have passed since the last reset. Reads the clock of the current world.
class Cooldown : public ICooldown {
public:
    // initialTime is accepted and has no effect: the reset time starts at 0.
    explicit Cooldown(float targetElapsedTime = 0.0f, float initialTime = 0.0f);

    bool _Finished() const override;
    void Reset() override;
    virtual void Reset(float newTargetElapsedTime);
    // Makes the cooldown finished from now on.
    virtual void Finish();
    virtual float GetElapsedTime() const;
    // Negative once the time has passed.
    virtual float GetTimeLeft() const;

    float TargetElapsedTime() const { return _tagetElapsedTime; }
    void SetTargetElapsedTime(float seconds) { _tagetElapsedTime = seconds; }
    // Game time of the last reset; a double like the clock, so long sessions keep frame precision.
    double ResetTime_() const { return resetTime; }
    void SetResetTime_(double seconds) { resetTime = seconds; }

    // Only the duration is configured; the reset time is run-time state.
    void Reflect(Engine::FieldVisitor& visitor);

private:
    float _tagetElapsedTime;
    double resetTime = 0.0;
};

}  // namespace Varidezeroz::Core
