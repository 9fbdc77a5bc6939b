/*
 * Draws whole numbers between the inherited bounds; the argument-free draw forwards to the other
 * with the current world's generator.
 */
#include "game/core/RangeInt.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Varidezeroz::Assistance {

int RangeInt::GetRandom(Engine::Random& random) const { return random.Range(Min, Max); }

int RangeInt::GetRandom() const { return GetRandom(Engine::World::Current().Random()); }

}  // namespace Varidezeroz::Assistance
