/*
 * Draws an integer from the current World's generator, advancing the sequence it shares with other
 * users.
 */
#include "game/core/RangeInt.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Varidezeroz::Assistance {

int RangeInt::GetRandom() const { return Engine::World::Current().Random().Range(Min, Max); }

}  // namespace Varidezeroz::Assistance
