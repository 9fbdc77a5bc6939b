/*
 * Measures elapsed game time against a stored reset time. Nothing ticks: each query reads the
 * current world's clock again, so a world must be current whenever one is made. Resetting moves
 * the stored time to now, while finishing moves it into the past.
 */
#include "game/core/Cooldown.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <cmath>
#include <limits>

namespace Varidezeroz::Core {

namespace {
double Now() { return Engine::World::Current().Time().GameTime(); }
}  // namespace

Cooldown::Cooldown(float targetElapsedTime, float) : _tagetElapsedTime(targetElapsedTime) {}

// With a duration of 2 and a reset at 10, this turns true at exactly 12.
bool Cooldown::_Finished() const { return _tagetElapsedTime <= Now() - resetTime; }

void Cooldown::Reset() { resetTime = Now(); }

void Cooldown::Reset(float newTargetElapsedTime) {
    _tagetElapsedTime = newTargetElapsedTime;
    Reset();
}

// At time 10 with a duration of 3, the reset time becomes 7.
void Cooldown::Finish() {
    const double now = Now();
    resetTime = now - _tagetElapsedTime;
    // now - (now - t) can round to just below t; step back until it reads as finished.
    while (now - resetTime < _tagetElapsedTime)
        resetTime = std::nextafter(resetTime, -std::numeric_limits<double>::infinity());
}

// Subtracting in double before narrowing keeps small differences exact even when the clock is
// large.
float Cooldown::GetElapsedTime() const { return static_cast<float>(Now() - resetTime); }

float Cooldown::GetTimeLeft() const { return _tagetElapsedTime - GetElapsedTime(); }

void Cooldown::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("_tagetElapsedTime", _tagetElapsedTime); }

}  // namespace Varidezeroz::Core
