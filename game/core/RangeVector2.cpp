/*
 * Draws from the current World's generator: GetRandom takes two draws, one per component,
 * GetRandomPointOnLine a single one for both.
 */
#include "game/core/RangeVector2.h"

#include "engine/core/World.h"

namespace Varidezeroz::Assistance {

Engine::Vector2 RangeVector2::GetRandom() const { return DrawEachComponent(Engine::World::Current().Random(), 2); }

Engine::Vector2 RangeVector2::GetRandomPointOnLine() const { return DrawOnLine(Engine::World::Current().Random()); }

}  // namespace Varidezeroz::Assistance
