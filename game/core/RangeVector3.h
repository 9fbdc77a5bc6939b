#pragma once

#include "engine/core/Vector3.h"
#include "game/core/RangeVector.h"

namespace Varidezeroz::Assistance {

class RangeVector3 : public RangeVector<Engine::Vector3> {
public:
    RangeVector3() = default;

    // x, then y, then z, each between the corners' components, both ends included.
    Engine::Vector3 GetRandom() const override;
    Engine::Vector3 GetRandomPointOnLine() const override;
};

}  // namespace Varidezeroz::Assistance
