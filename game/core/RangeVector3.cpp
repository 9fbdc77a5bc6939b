/*
 * Draws from the current World's generator. On the line, one fraction serves all components: 0.5
 * between (0, 0, 0) and (2, 4, 6) gives (1, 2, 3).
 */
#include "game/core/RangeVector3.h"

#include "engine/core/World.h"

namespace Varidezeroz::Assistance {

Engine::Vector3 RangeVector3::GetRandom() const { return DrawEachComponent(Engine::World::Current().Random(), 3); }

Engine::Vector3 RangeVector3::GetRandomPointOnLine() const { return DrawOnLine(Engine::World::Current().Random()); }

}  // namespace Varidezeroz::Assistance
