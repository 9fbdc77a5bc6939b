/*
 * Supplies the argument-free draws by passing the current world's generator to the overloads that
 * combine the corner components.
 */
#include "game/core/RangeVector3.h"

#include "engine/core/World.h"

namespace Varidezeroz::Assistance {

Engine::Vector3 RangeVector3::GetRandom() const { return GetRandom(Engine::World::Current().Random()); }

Engine::Vector3 RangeVector3::GetRandomPointOnLine() const {
    return GetRandomPointOnLine(Engine::World::Current().Random());
}

}  // namespace Varidezeroz::Assistance
