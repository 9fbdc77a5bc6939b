/*
 * Supplies the argument-free draws by handing the current world's generator to the inline
 * overloads, which do the arithmetic.
 */
#include "game/core/RangeVector2.h"

#include "engine/core/World.h"

namespace Varidezeroz::Assistance {

Engine::Vector2 RangeVector2::GetRandom() const { return GetRandom(Engine::World::Current().Random()); }

Engine::Vector2 RangeVector2::GetRandomPointOnLine() const {
    return GetRandomPointOnLine(Engine::World::Current().Random());
}

}  // namespace Varidezeroz::Assistance
