/*
 * Draws and clamps values between the inherited Min and Max. The draw without arguments passes the
 * current world's generator to the other overload, so both follow one rule.
 */
#include "game/core/RangeFloat.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Varidezeroz::Assistance {

float RangeFloat::GetRandom(Engine::Random& random) const { return random.Range(Min, Max); }

float RangeFloat::GetRandom() const { return GetRandom(Engine::World::Current().Random()); }

float RangeFloat::Clamp(float value) const { return Engine::Mathf::Clamp(value, Min, Max); }

}  // namespace Varidezeroz::Assistance
