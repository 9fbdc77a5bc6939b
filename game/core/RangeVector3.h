#pragma once

#include "engine/core/Vector3.h"
#include "game/core/RangeVector.h"

namespace Varidezeroz::Assistance {

class RangeVector3 : public RangeVector<Engine::Vector3> {
public:
    RangeVector3() = default;

    // x, then y, then z, each between the corners' components, both ends included. From the given
    // generator, or the current world's shared one.
    Engine::Vector3 GetRandom(Engine::Random& random) const { return DrawEachComponent(random, 3); }
    Engine::Vector3 GetRandomPointOnLine(Engine::Random& random) const { return DrawOnLine(random); }
    Engine::Vector3 GetRandom() const override;
    Engine::Vector3 GetRandomPointOnLine() const override;
};

}  // namespace Varidezeroz::Assistance
